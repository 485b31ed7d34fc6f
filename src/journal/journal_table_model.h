// The journal as a table: the archive table's ten columns with the texts each measurement came
// with, then where it came from, the desk and the import date. Lazy: the database filters, counts
// and sorts, and rows are fetched a page at a time as the view shows them, so 200,000
// measurements open as fast as 200.
#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "archive/measurement.h"
#include "base/language.h"

namespace porvel {

// What the journal window shows: every measurement whose number, object, material or grade
// contains the text (case-insensitive, Cyrillic too), taken within the dates, of the object,
// material and grade when they are given.
struct JournalFilter {
    QString text;
    QDate from;  // either end may be null: open on that side
    QDate to;
    QString object;  // exactly this text, or any when empty
    QString material;
    std::optional<int> grade;
};

// The filter as an SQL condition over `measurement` and the values it binds, in order.
struct SqlCondition {
    QString where;  // "1" for no condition
    QVariantList values;
};
SqlCondition ConditionOf(const JournalFilter& filter);

// A measurement of the journal whole: its texts as they came, its curve words (none for one kept
// without them) and where it came from.
struct JournalEntry {
    qint64 id = 0;
    RowTexts texts;
    std::vector<std::uint16_t> curve;
    QString source;  // "instrument" or "file:" and the path
    QString desk;
    QString user;
    QDateTime imported;
};

// The measurements the filter passes, oldest first; with their curves when asked. Nothing, and
// the error in `error`, when the query fails.
std::optional<std::vector<JournalEntry>> LoadEntries(QSqlDatabase database,
                                                     const JournalFilter& filter, bool withCurves,
                                                     QString* error = nullptr);

class JournalTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // After the archive table's ten columns.
    static constexpr int kSourceColumn = 10;
    static constexpr int kDeskColumn = 11;
    static constexpr int kImportedColumn = 12;
    static constexpr int kColumns = 13;

    JournalTableModel(QSqlDatabase database, Language language, QObject* parent = nullptr);

    void SetFilter(const JournalFilter& filter);
    const JournalFilter& Filter() const { return filter_; }
    // Re-reads the counts and rows: after an import.
    void Refresh();
    // The measurements the filter passes, and all of them.
    qint64 Shown() const { return shown_; }
    qint64 Total() const { return total_; }
    // The measurement's id in the journal, of a shown row.
    qint64 IdAt(int row) const;
    // The last query's error, empty after one that ran.
    const QString& Error() const { return error_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row {
        qint64 id = 0;
        std::array<QString, kColumns> texts;
    };
    static constexpr int kPageRows = 128;
    // Pages kept before the cache starts afresh: a few screens up and down.
    static constexpr std::size_t kKeptPages = 64;

    void Count();
    const Row* RowAt(int row) const;
    QString OrderBy() const;

    QSqlDatabase database_;
    Language language_;
    JournalFilter filter_;
    int sortColumn_ = 2;  // the date, the newest first, as the journal opens
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
    qint64 shown_ = 0;
    qint64 total_ = 0;
    mutable QString error_;
    mutable std::unordered_map<int, std::vector<Row>> pages_;
};

}  // namespace porvel
