#include "pending_imports.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QUuid>

#include "base/durable_save.h"

namespace porvel {

namespace {

// A batch file: this tag, then the stream in a fixed Qt stream version, so that no setting of
// the desktop or later Qt changes how it reads.
constexpr quint32 kPendingMagic = 0x50504A31;  // "PPJ1"
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
constexpr quint32 kMaxBatch = 10'000'000;
const QString kPendingSuffix = QStringLiteral(".pending");

bool ReadBatch(const QString& path, std::vector<IncomingMeasurement>* measurements,
               ImportOrigin* origin, Importer* importer, QDateTime* at) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QDataStream in(&file);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint8 kind = 0;
    quint32 count = 0;
    QString when;
    in >> magic >> kind >> origin->path >> importer->desk >> importer->user >> when >> count;
    if (in.status() != QDataStream::Ok || magic != kPendingMagic || kind > 1 || count > kMaxBatch)
        return false;
    origin->kind = kind == 0 ? ImportOrigin::Kind::Instrument : ImportOrigin::Kind::File;
    *at = QDateTime::fromString(when, Qt::ISODate);
    measurements->clear();
    measurements->reserve(count);
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        IncomingMeasurement m;
        for (QString& text : m.texts) in >> text;
        quint32 words = 0;
        in >> words;
        if (words > CurveStore::kMaxCurveWords) return false;
        m.curve.resize(words);
        for (std::uint16_t& word : m.curve) in >> word;
        measurements->push_back(std::move(m));
    }
    return in.status() == QDataStream::Ok && in.atEnd() && at->isValid();
}

}  // namespace

QString DefaultPendingFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/porvel/journal-pending");
}

JournalPlace JournalPlace::Demo() {
    const QString journal =
        QFileInfo(DefaultJournalPath()).absolutePath() + QStringLiteral("/demo/journal.sqlite");
    return {journal, DefaultPendingFolder() + QStringLiteral("-demo")};
}

bool SavePending(const QString& folder, const std::vector<IncomingMeasurement>& measurements,
                 const ImportOrigin& origin, const Importer& importer, const QDateTime& at,
                 QString* reason) {
    if (!QDir().mkpath(folder)) {
        if (reason) *reason = QStringLiteral("cannot create ") + folder;
        return false;
    }
    // The time first, so that the names sort in the order the batches came.
    const QString path =
        folder + QLatin1Char('/') + at.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
        QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(8) + kPendingSuffix;
    return SaveDurably(
        path,
        [&](QIODevice& device, QString* why) {
            QDataStream out(&device);
            out.setVersion(kStreamVersion);
            out << kPendingMagic << quint8(origin.kind == ImportOrigin::Kind::Instrument ? 0 : 1)
                << origin.path << importer.desk << importer.user << at.toUTC().toString(Qt::ISODate)
                << quint32(measurements.size());
            for (const IncomingMeasurement& m : measurements) {
                for (const QString& text : m.texts) out << text;
                out << quint32(m.curve.size());
                for (const std::uint16_t word : m.curve) out << word;
            }
            if (out.status() != QDataStream::Ok) {
                *why = device.errorString();
                return false;
            }
            return true;
        },
        reason);
}

QStringList PendingFiles(const QString& folder) {
    QStringList files;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*") + kPendingSuffix}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

PendingOutcome ImportPending(Journal& journal, const QString& folder) {
    PendingOutcome outcome;
    for (const QString& path : PendingFiles(folder)) {
        std::vector<IncomingMeasurement> measurements;
        ImportOrigin origin;
        Importer importer;
        QDateTime at;
        if (!ReadBatch(path, &measurements, &origin, &importer, &at)) {
            ++outcome.unreadable;
            continue;
        }
        const auto counts = journal.Import(measurements, origin, importer, at, &outcome.error);
        if (!counts) return outcome;
        outcome.counts.added += counts->added;
        outcome.counts.known += counts->known;
        outcome.counts.completed += counts->completed;
        outcome.counts.skipped += counts->skipped;
        ++outcome.imported;
        QFile::remove(path);
    }
    return outcome;
}

}  // namespace porvel
