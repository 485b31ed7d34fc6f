#include "journal_table_model.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include "archive/archive_table.h"
#include "base/locale_format.h"

namespace porvel {

namespace {

// The columns the rows are read in: the ten texts, then source, desk and import time.
constexpr const char* kSelected =
    "id, number_text, time_text, date_text, object, material, atmosphere_text, m_text, a_text,"
    " h_text, grade_text, source, desk, imported_at";

// What each column sorts by: the value its texts say where there is one.
constexpr const char* kSortKeys[JournalTableModel::kColumns] = {
    "number", "taken", "taken", "object", "material", "atmosphere", "m",
    "a",      "h",     "grade", "source", "desk",     "imported_at"};

constexpr TextPair kExtraHeaders[] = {
    {u"Источник", u"Source"},
    {u"Компьютер", u"Desk"},
    {u"Внесено", u"Imported"},
};
constexpr TextPair kInstrument = {u"прибор", u"instrument"};
constexpr QLatin1String kFilePrefix("file:");

// LIKE's own characters taken as themselves.
QString LikeEscaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString IsoDay(const QDate& date) {
    return date.toString(Qt::ISODate);
}

}  // namespace

SqlCondition ConditionOf(const JournalFilter& filter) {
    QStringList parts;
    QVariantList values;
    const QString text = filter.text.trimmed();
    if (!text.isEmpty()) {
        parts << QStringLiteral("folded LIKE ? ESCAPE '\\'");
        values << QStringLiteral("%") + LikeEscaped(text.toCaseFolded()) + QStringLiteral("%");
    }
    // `taken` is "yyyy-MM-ddTHH:mm"; one that is no date starts with "?", after every digit,
    // so an upper end always stands and keeps it out of any range.
    if (!filter.from.isNull() || !filter.to.isNull()) {
        parts << QStringLiteral("taken >= ? AND taken < ?");
        values << (filter.from.isNull() ? QStringLiteral("0") : IsoDay(filter.from))
               << (filter.to.isNull() ? QStringLiteral("9") : IsoDay(filter.to.addDays(1)));
    }
    if (!filter.object.isEmpty()) {
        parts << QStringLiteral("object = ?");
        values << filter.object;
    }
    if (!filter.material.isEmpty()) {
        parts << QStringLiteral("material = ?");
        values << filter.material;
    }
    if (filter.grade) {
        parts << QStringLiteral("grade = ?");
        values << *filter.grade;
    }
    return {parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND ")), values};
}

std::optional<std::vector<JournalEntry>> LoadEntries(QSqlDatabase database,
                                                     const JournalFilter& filter, bool withCurves,
                                                     QString* error) {
    const SqlCondition condition = ConditionOf(filter);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT ms.id, number_text, time_text, date_text, object, material,"
                       " atmosphere_text, m_text, a_text, h_text, grade_text, curve_length_text,"
                       " sample_rate_text, slot_text, source, desk, user_name, imported_at, ") +
        (withCurves ? QStringLiteral("c.words") : QStringLiteral("NULL")) +
        QStringLiteral(" FROM measurement AS ms LEFT JOIN curve AS c ON c.measurement_id = ms.id"
                       " WHERE ") +
        condition.where + QStringLiteral(" ORDER BY taken, ms.id"));
    for (const QVariant& value : condition.values) query.addBindValue(value);
    if (!query.exec()) {
        if (error) *error = query.lastError().text();
        return std::nullopt;
    }
    std::vector<JournalEntry> entries;
    while (query.next()) {
        JournalEntry entry;
        entry.id = query.value(0).toLongLong();
        for (int col = 0; col < kRowCells; ++col)
            entry.texts[static_cast<std::size_t>(col)] = query.value(col + 1).toString();
        entry.source = query.value(14).toString();
        entry.desk = query.value(15).toString();
        entry.user = query.value(16).toString();
        entry.imported = QDateTime::fromString(query.value(17).toString(), Qt::ISODate);
        const QByteArray words = query.value(18).toByteArray();
        entry.curve.resize(static_cast<std::size_t>(words.size() / 2));
        for (std::size_t w = 0; w < entry.curve.size(); ++w) {
            entry.curve[w] = static_cast<std::uint16_t>(
                static_cast<unsigned char>(words[static_cast<qsizetype>(2 * w)]) |
                static_cast<unsigned char>(words[static_cast<qsizetype>(2 * w + 1)]) << 8);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

JournalTableModel::JournalTableModel(QSqlDatabase database, Language language, QObject* parent)
    : QAbstractTableModel(parent), database_(std::move(database)), language_(language) {
    Count();
}

void JournalTableModel::SetFilter(const JournalFilter& filter) {
    beginResetModel();
    filter_ = filter;
    pages_.clear();
    Count();
    endResetModel();
}

void JournalTableModel::Refresh() {
    SetFilter(filter_);
}

void JournalTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kColumns) return;
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    pages_.clear();
    endResetModel();
}

void JournalTableModel::Count() {
    error_.clear();
    QSqlQuery query(database_);
    const SqlCondition condition = ConditionOf(filter_);
    query.prepare(QStringLiteral("SELECT count(*), (SELECT count(*) FROM measurement)"
                                 " FROM measurement WHERE ") +
                  condition.where);
    for (const QVariant& value : condition.values) query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        error_ = query.lastError().text();
        shown_ = total_ = 0;
        return;
    }
    shown_ = query.value(0).toLongLong();
    total_ = query.value(1).toLongLong();
}

QString JournalTableModel::OrderBy() const {
    const QString direction =
        sortOrder_ == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return QLatin1String(kSortKeys[sortColumn_]) + direction + QStringLiteral(", id") + direction;
}

const JournalTableModel::Row* JournalTableModel::RowAt(int row) const {
    if (row < 0 || row >= shown_) return nullptr;
    const int page = row / kPageRows;
    auto found = pages_.find(page);
    if (found == pages_.end()) {
        if (pages_.size() >= kKeptPages) pages_.clear();
        QSqlQuery query(database_);
        query.setForwardOnly(true);
        const SqlCondition condition = ConditionOf(filter_);
        query.prepare(QStringLiteral("SELECT ") + QLatin1String(kSelected) +
                      QStringLiteral(" FROM measurement WHERE ") + condition.where +
                      QStringLiteral(" ORDER BY ") + OrderBy() +
                      QStringLiteral(" LIMIT ? OFFSET ?"));
        for (const QVariant& value : condition.values) query.addBindValue(value);
        query.addBindValue(kPageRows);
        query.addBindValue(static_cast<qint64>(page) * kPageRows);
        std::vector<Row> rows;
        rows.reserve(kPageRows);
        if (!query.exec()) error_ = query.lastError().text();
        while (query.next()) {
            Row r;
            r.id = query.value(0).toLongLong();
            for (int col = 0; col < kColumns; ++col)
                r.texts[static_cast<std::size_t>(col)] = query.value(col + 1).toString();
            rows.push_back(std::move(r));
        }
        found = pages_.emplace(page, std::move(rows)).first;
    }
    const std::size_t at = static_cast<std::size_t>(row % kPageRows);
    return at < found->second.size() ? &found->second[at] : nullptr;
}

qint64 JournalTableModel::IdAt(int row) const {
    const Row* r = RowAt(row);
    return r ? r->id : 0;
}

int JournalTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

int JournalTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant JournalTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const Row* r = RowAt(index.row());
    if (!r) return {};
    const QString& text = r->texts[static_cast<std::size_t>(index.column())];
    switch (index.column()) {
        case kSourceColumn:
            if (text.startsWith(kFilePrefix)) {
                const QString path = text.mid(kFilePrefix.size());
                return role == Qt::ToolTipRole ? path : QFileInfo(path).fileName();
            }
            return TextIn(kInstrument, language_);
        case kImportedColumn: {
            const QDateTime at = QDateTime::fromString(text, Qt::ISODate).toLocalTime();
            return FormatDate(at.date()) + QLatin1Char(' ') + FormatTime(at.time());
        }
        default:
            return text;
    }
}

QVariant JournalTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section >= 0 && section < kSourceColumn)
        return ArchiveTable::HeaderText(section, language_);
    if (section >= kSourceColumn && section < kColumns)
        return TextIn(kExtraHeaders[section - kSourceColumn], language_);
    return {};
}

}  // namespace porvel
