#include "journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>
#include <QVariant>
#include <QtEndian>
#include <algorithm>

#include "file_system_check.h"
#include "journal_schema.h"
#include "measurement_identity.h"

namespace porvel {

namespace {

// SQLite's result codes for a file that is no database, or a damaged one.
constexpr const char* kSqliteCorrupt = "11";
constexpr const char* kSqliteNotADatabase = "26";
// How long a connection waits for another one's transaction before it gives up.
constexpr int kBusyTimeoutMs = 10000;

QString IsoUtc(const QDateTime& at) {
    return at.toUTC().toString(Qt::ISODate);
}

// An empty cell is an empty text, never NULL: the texts are kept exactly.
QString Kept(const QString& text) {
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QVariant Optional(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}
QVariant Optional(const std::optional<int>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Int));
}

// The texts the journal window's text filter searches, each folded alone (SQLite folds only
// Latin letters), apart so that a search never spans two of them.
QString FoldedSearchText(const RowTexts& texts) {
    constexpr QChar kApart = QChar(0x1F);
    return texts[column::kNumber].toCaseFolded() + kApart + texts[column::kObject].toCaseFolded() +
           kApart + texts[column::kMaterial].toCaseFolded() + kApart +
           texts[column::kGrade].toCaseFolded();
}

// The words as little-endian bytes, as the instrument and the file keep them.
QByteArray CurveBytes(const std::vector<std::uint16_t>& words) {
    QByteArray bytes(reinterpret_cast<const char*>(words.data()),
                     static_cast<qsizetype>(words.size() * sizeof(std::uint16_t)));
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
        auto* out = reinterpret_cast<std::uint16_t*>(bytes.data());
        for (std::size_t i = 0; i < words.size(); ++i) out[i] = qToLittleEndian(words[i]);
    }
    return bytes;
}

bool IsDamage(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == QLatin1String(kSqliteCorrupt) || code == QLatin1String(kSqliteNotADatabase);
}

// The nearest folder of `path` that exists: what a journal not yet created would live on.
QString ExistingFolderOf(const QString& path) {
    QFileInfo folder(QFileInfo(path).absolutePath());
    while (!folder.exists() && !folder.isRoot()) folder = QFileInfo(folder.absolutePath());
    return folder.absoluteFilePath();
}

}  // namespace

QString ImportOrigin::Text() const {
    return kind == Kind::Instrument ? QStringLiteral("instrument") : QStringLiteral("file:") + path;
}

std::vector<IncomingMeasurement> IncomingRows(const ArchiveTable& table, const CurveStore& curves,
                                              int first, int count) {
    std::vector<IncomingMeasurement> rows;
    rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int row = first; row < first + count && table.IsDataRow(row); ++row) {
        IncomingMeasurement in;
        for (int col = 0; col < kRowCells; ++col)
            in.texts[static_cast<std::size_t>(col)] = table.Cell(col, row);
        if (const auto slot = table.SlotOf(row)) {
            const std::uint16_t* words = curves.Words(*slot);
            in.curve.assign(words, words + curves.WordCount(*slot));
        }
        rows.push_back(std::move(in));
    }
    return rows;
}

QString DefaultJournalPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/porvel/journal.sqlite");
}

Importer Importer::ThisDesk() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
    return {QSysInfo::machineHostName(), user};
}

Journal::Journal(const QString& path)
    : path_(QFileInfo(path).absoluteFilePath()),
      connection_(QStringLiteral("porvel-journal-") +
                  QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    if (auto network = NetworkFileSystemAt(ExistingFolderOf(path_))) {
        state_ = State::NetworkFileSystem;
        problem_ = *network;
        return;
    }
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()) || !Connect(false)) {
        state_ = State::CannotOpen;
        return;
    }
    QSqlQuery version(Database());
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        if (!IsDamage(version.lastError())) {
            state_ = State::CannotOpen;
            problem_ = version.lastError().text();
            return;
        }
        version = QSqlQuery();
        SetAsideDamaged();
        if (!Connect(false)) {
            state_ = State::CannotOpen;
            return;
        }
        if (Prepare()) Migrate(0);
        return;
    }
    const int found = version.value(0).toInt();
    version = QSqlQuery();
    if (found > kSchemaVersion) {
        QSqlDatabase::database(connection_, false).close();
        if (Connect(true)) {
            state_ = State::ReadOnly;
            problem_ = QString::number(found);
        }
        return;
    }
    if (Prepare()) Migrate(found);
}

Journal::~Journal() {
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase Journal::Database() const {
    return QSqlDatabase::database(connection_, false);
}

bool Journal::Connect(bool readOnly) {
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=") + QString::number(kBusyTimeoutMs);
    if (readOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (db.open()) return true;
    problem_ = db.lastError().text();
    return false;
}

bool Journal::Prepare() {
    // Pages of 16 KiB hold five curves of an average measurement where 4 KiB pages hold one
    // and waste a quarter (it counts for a new file only). WAL lets readers go on while an
    // import writes; FULL makes a committed import survive a power cut, not only a crash.
    QSqlQuery query(Database());
    for (const char* pragma : {"PRAGMA page_size=16384", "PRAGMA journal_mode=WAL",
                               "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        if (!query.exec(QLatin1String(pragma))) {
            state_ = State::CannotOpen;
            problem_ = query.lastError().text();
            return false;
        }
    }
    return true;
}

bool Journal::Migrate(int from) {
    const auto& migrations = JournalMigrations();
    QSqlDatabase db = Database();
    QSqlQuery query(db);
    if (from < kSchemaVersion && from > 0) {
        // A copy of the journal as it was, beside it, before its tables change.
        const QFileInfo file(path_);
        const QString copy =
            file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
            QStringLiteral("-before-v") + QString::number(kSchemaVersion) + QLatin1Char('-') +
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")) +
            QStringLiteral(".sqlite");
        query.prepare(QStringLiteral("VACUUM INTO ?"));
        query.addBindValue(copy);
        if (!query.exec()) {
            state_ = State::CannotOpen;
            problem_ = query.lastError().text();
            return false;
        }
    }
    // Another program may be creating the same journal right now: take the write lock first,
    // then read the version again under it.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        state_ = State::CannotOpen;
        problem_ = query.lastError().text();
        return false;
    }
    int version = from;
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        version = query.value(0).toInt();
    bool ok = true;
    for (; ok && version < kSchemaVersion; ++version) {
        for (const QString& statement : migrations[static_cast<std::size_t>(version)]) {
            if (!query.exec(statement)) {
                ok = false;
                break;
            }
        }
        if (ok) {
            ok =
                query.exec(QStringLiteral("PRAGMA user_version = ") + QString::number(version + 1));
        }
    }
    if (!ok) {
        problem_ = query.lastError().text();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        state_ = State::CannotOpen;
        return false;
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        problem_ = query.lastError().text();
        state_ = State::CannotOpen;
        return false;
    }
    state_ = State::Writable;
    return true;
}

void Journal::SetAsideDamaged() {
    QSqlDatabase::database(connection_, false).close();
    const QFileInfo file(path_);
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = file.absolutePath() + QStringLiteral("/") + file.completeBaseName() +
                    QStringLiteral("-damaged-") + stamp + QStringLiteral(".sqlite");
    for (int n = 2; QFile::exists(aside); ++n) {
        aside = file.absolutePath() + QStringLiteral("/") + file.completeBaseName() +
                QStringLiteral("-damaged-") + stamp + QLatin1Char('-') + QString::number(n) +
                QStringLiteral(".sqlite");
    }
    if (!QFile::rename(path_, aside)) return;
    // Its write-ahead log belongs to it; it goes along.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString companion = path_ + QLatin1String(suffix);
        if (QFile::exists(companion)) QFile::rename(companion, aside + QLatin1String(suffix));
    }
    setAside_ = aside;
}

std::optional<ImportCounts> Journal::Import(const std::vector<IncomingMeasurement>& measurements,
                                            const ImportOrigin& origin, const Importer& importer,
                                            const QDateTime& at, QString* error) {
    auto fail = [&](const QSqlQuery& query) -> std::optional<ImportCounts> {
        if (error) *error = query.lastError().text();
        QSqlQuery(Database()).exec(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    };
    if (!IsWritable()) {
        if (error) *error = problem_;
        return std::nullopt;
    }
    QSqlDatabase db = Database();
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (error) *error = begin.lastError().text();
        return std::nullopt;
    }
    const QString source = origin.Text();
    const QString when = IsoUtc(at);

    QSqlQuery anyProvisional(db);
    if (!anyProvisional.exec(QStringLiteral(
            "SELECT EXISTS(SELECT 1 FROM measurement WHERE curve_sha256 IS NULL)")) ||
        !anyProvisional.next())
        return fail(anyProvisional);
    bool provisionalKept = anyProvisional.value(0).toBool();

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO measurement (taken, curve_sha256, number, atmosphere, m, a, h, grade, folded,"
        " number_text, time_text, date_text, object, material, atmosphere_text, m_text, a_text,"
        " h_text, grade_text, curve_length_text, sample_rate_text, slot_text, source,"
        " desk, user_name, imported_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
        " ON CONFLICT DO NOTHING"));
    QSqlQuery findWithCurve(db);
    findWithCurve.prepare(
        QStringLiteral("SELECT id FROM measurement WHERE taken = ? AND curve_sha256 = ?"));
    QSqlQuery findByNumber(db);
    findByNumber.prepare(QStringLiteral(
        "SELECT id, curve_sha256 IS NULL FROM measurement WHERE taken = ? AND number IS ?"
        " ORDER BY curve_sha256 IS NULL DESC LIMIT 1"));
    QSqlQuery complete(db);
    complete.prepare(
        QStringLiteral("UPDATE measurement SET curve_sha256 = ?, curve_length_text = ?,"
                       " sample_rate_text = ?, slot_text = ? WHERE id = ?"));
    QSqlQuery addCurve(db);
    addCurve.prepare(QStringLiteral("INSERT INTO curve (measurement_id, words) VALUES (?, ?)"));
    auto storeCurve = [&](const QVariant& id, const std::vector<std::uint16_t>& words) {
        addCurve.addBindValue(id);
        addCurve.addBindValue(CurveBytes(words));
        return addCurve.exec();
    };
    QSqlQuery event(db);
    event.prepare(
        QStringLiteral("INSERT INTO event (measurement_id, kind, at, desk, user_name, source)"
                       " VALUES (?, ?, ?, ?, ?, ?)"));
    auto addEvent = [&](const QVariant& id, const char* kind) {
        event.addBindValue(id);
        event.addBindValue(QLatin1String(kind));
        event.addBindValue(when);
        event.addBindValue(Kept(importer.desk));
        event.addBindValue(Kept(importer.user));
        event.addBindValue(source);
        return event.exec();
    };

    ImportCounts counts;
    const TableTextReader reader;
    for (const IncomingMeasurement& incoming : measurements) {
        const RowTexts& texts = incoming.texts;
        const Measurement values = ReadMeasurement(texts, reader);
        if (values.blank) {
            ++counts.skipped;
            continue;
        }
        const QString taken =
            MinuteKey(values.date, values.time, texts[column::kDate], texts[column::kTime]);
        const QVariant number = Optional(values.number);
        const QByteArray digest = CurveDigest(incoming.curve.data(), incoming.curve.size());

        if (digest.isEmpty() || provisionalKept) {
            // Known by its minute and number: kept without its curve, or (for a read that did
            // not bring the curve either) in any form.
            findByNumber.addBindValue(taken);
            findByNumber.addBindValue(number);
            if (!findByNumber.exec()) return fail(findByNumber);
            if (findByNumber.next()) {
                const QVariant id = findByNumber.value(0);
                const bool withoutCurve = findByNumber.value(1).toBool();
                findByNumber.finish();
                if (digest.isEmpty()) {
                    if (!addEvent(id, "seen")) return fail(event);
                    ++counts.known;
                    continue;
                }
                if (withoutCurve) {
                    complete.addBindValue(digest);
                    complete.addBindValue(Kept(texts[column::kCurveLength]));
                    complete.addBindValue(Kept(texts[column::kSampleRate]));
                    complete.addBindValue(Kept(texts[column::kSlot]));
                    complete.addBindValue(id);
                    if (!complete.exec()) return fail(complete);
                    if (!storeCurve(id, incoming.curve)) return fail(addCurve);
                    if (!addEvent(id, "completed")) return fail(event);
                    ++counts.completed;
                    continue;
                }
            }
            findByNumber.finish();
        }

        insert.addBindValue(taken);
        insert.addBindValue(digest.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray))
                                             : QVariant(digest));
        insert.addBindValue(number);
        insert.addBindValue(Optional(values.atmosphere));
        insert.addBindValue(Optional(values.m));
        insert.addBindValue(Optional(values.a));
        insert.addBindValue(Optional(values.h));
        insert.addBindValue(Optional(values.grade));
        insert.addBindValue(FoldedSearchText(texts));
        for (int col = 0; col < kRowCells; ++col)
            insert.addBindValue(Kept(texts[static_cast<std::size_t>(col)]));
        insert.addBindValue(source);
        insert.addBindValue(Kept(importer.desk));
        insert.addBindValue(Kept(importer.user));
        insert.addBindValue(when);
        if (!insert.exec()) return fail(insert);
        if (insert.numRowsAffected() == 1) {
            if (!digest.isEmpty() && !storeCurve(insert.lastInsertId(), incoming.curve))
                return fail(addCurve);
            ++counts.added;
            provisionalKept = provisionalKept || digest.isEmpty();
            continue;
        }
        findWithCurve.addBindValue(taken);
        findWithCurve.addBindValue(digest);
        if (!findWithCurve.exec()) return fail(findWithCurve);
        if (!findWithCurve.next()) {
            // Refused by the provisional key: kept without a curve, and yet found with one.
            if (error)
                *error =
                    QStringLiteral("measurement %1 of %2 conflicts").arg(number.toString(), taken);
            QSqlQuery(Database()).exec(QStringLiteral("ROLLBACK"));
            return std::nullopt;
        }
        const QVariant id = findWithCurve.value(0);
        findWithCurve.finish();
        if (!addEvent(id, "seen")) return fail(event);
        ++counts.known;
    }
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT"))) return fail(commit);
    return counts;
}

bool Journal::BackUp(const QString& target, QString* error) const {
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(target);
    if (query.exec()) return true;
    if (error) *error = query.lastError().text();
    return false;
}

bool Journal::Restore(const QString& path, const QString& backup, QString* kept, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!QFileInfo(backup).isFile()) return fail(QStringLiteral("no such file"));
    // Read only: a file that is no journal is refused, never set aside or changed.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(backup);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        if (!db.open()) {
            problem = db.lastError().text();
        } else if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
            problem = query.lastError().text();
        } else if (query.value(0).toInt() < 1 || query.value(0).toInt() > kSchemaVersion) {
            problem = QStringLiteral("not a journal of this program (schema version %1)")
                          .arg(query.value(0).toInt());
        } else if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next()) {
            problem = query.lastError().text();
        } else if (query.value(0).toString() != QLatin1String("ok")) {
            problem = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!problem.isEmpty()) return fail(problem);
    const QFileInfo file(path);
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString copy = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
                         QStringLiteral("-before-restore-") + stamp + QStringLiteral(".sqlite");
    if (file.exists()) {
        Journal current(path);
        QString why;
        if (!current.IsWritable() && current.GetState() != State::ReadOnly)
            return fail(current.Problem());
        if (!current.BackUp(copy, &why)) return fail(why);
        if (kept) *kept = copy;
    }
    // The restored file goes in whole, by a rename on the same disk.
    const QString incoming = path + QStringLiteral(".restoring");
    QFile::remove(incoming);
    if (!QFile::copy(backup, incoming)) return fail(QStringLiteral("cannot copy ") + backup);
    for (const char* suffix : {"-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    QFile::remove(path);
    if (!QFile::rename(incoming, path)) return fail(QStringLiteral("cannot replace ") + path);
    return true;
}

qint64 Journal::MeasurementCount() const {
    QSqlQuery query(Database());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM measurement")) || !query.next()) return 0;
    return query.value(0).toLongLong();
}

qint64 Journal::EventCount(const QString& kind) const {
    QSqlQuery query(Database());
    if (kind.isEmpty()) {
        query.prepare(QStringLiteral("SELECT count(*) FROM event"));
    } else {
        query.prepare(QStringLiteral("SELECT count(*) FROM event WHERE kind = ?"));
        query.addBindValue(kind);
    }
    if (!query.exec() || !query.next()) return 0;
    return query.value(0).toLongLong();
}

QString Journal::Check(bool full) const {
    QSqlQuery query(Database());
    if (!query.exec(full ? QStringLiteral("PRAGMA integrity_check")
                         : QStringLiteral("PRAGMA quick_check")))
        return query.lastError().text();
    QStringList lines;
    while (query.next()) lines << query.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace porvel
