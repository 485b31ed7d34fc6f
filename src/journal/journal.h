// The desk's measurement journal: every measurement ever read from the instrument or opened from
// a file, once, in a SQLite database. What came in is kept as it came (the row's texts and the
// curve words); a later import of a known measurement adds a "seen" event, never a row; nothing
// is ever deleted or rewritten, except that a measurement kept without its curve gets the curve
// when a later read brings it.
//
// One Journal is one connection, used on one thread. Several of them (two windows, porvel-cli)
// may hold the same file at once: transactions are short and a busy file is waited for.
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "archive/archive_table.h"
#include "archive/curve_store.h"
#include "archive/measurement.h"

namespace porvel {

// Where an import came from, as the journal writes it beside each measurement and event.
struct ImportOrigin {
    enum class Kind { Instrument, File };
    Kind kind = Kind::Instrument;
    QString path;  // the file's, for Kind::File

    static ImportOrigin Instrument() { return {}; }
    static ImportOrigin File(QString path) { return {Kind::File, std::move(path)}; }
    // "instrument" or "file:" and the path.
    QString Text() const;
};

// Who imports, and where: the desk's host name and the desktop user.
struct Importer {
    QString desk;
    QString user;
    static Importer ThisDesk();
};

// A measurement as it arrives: its row's texts and its curve words as stored, or no words when
// the read did not bring the curve.
struct IncomingMeasurement {
    RowTexts texts;
    std::vector<std::uint16_t> curve;
};

// The measurements of table rows `first` .. `first + count - 1` with their curves from `curves`.
std::vector<IncomingMeasurement> IncomingRows(const ArchiveTable& table, const CurveStore& curves,
                                              int first, int count);

// $XDG_DATA_HOME/porvel/journal.sqlite (~/.local/share/porvel/ when it is not set).
QString DefaultJournalPath();

struct ImportCounts {
    int added = 0;      // new measurements
    int known = 0;      // measurements the journal had: a "seen" event each
    int completed = 0;  // measurements the journal had without their curve, now with it
    int skipped = 0;    // rows that hold no measurement (no number)
};

class Journal {
public:
    enum class State {
        Writable,
        ReadOnly,           // written by a newer program: read, never written
        NetworkFileSystem,  // refused: its locking does not hold there
        CannotOpen,
    };
    // The schema this program writes; a journal with a greater one opens read-only.
    static constexpr int kSchemaVersion = 1;

    // Opens the journal at `path`, creating it and its folder on first use. A journal that is
    // not a database (damaged) is renamed aside, kept, and a new one is started: SetAside()
    // names the kept file.
    explicit Journal(const QString& path);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    State GetState() const { return state_; }
    bool IsWritable() const { return state_ == State::Writable; }
    // Why the journal cannot be written: the error, the network file system's name, or the
    // newer schema's number.
    const QString& Problem() const { return problem_; }
    // The damaged file this opening renamed aside, or empty.
    const QString& SetAside() const { return setAside_; }
    const QString& Path() const { return path_; }

    // Imports every measurement in one transaction: all of them land, or none (the error is
    // returned in `error`).
    std::optional<ImportCounts> Import(const std::vector<IncomingMeasurement>& measurements,
                                       const ImportOrigin& origin, const Importer& importer,
                                       const QDateTime& at, QString* error = nullptr);

    // Counts for the status line and the tests.
    qint64 MeasurementCount() const;
    qint64 EventCount(const QString& kind = {}) const;

    // PRAGMA quick_check (fast) or integrity_check (full): "ok", or what is wrong.
    QString Check(bool full) const;

    // A copy of the whole journal, consistent even while others write, into `target` (which
    // must not exist yet).
    bool BackUp(const QString& target, QString* error) const;
    // Puts the journal backed up in `backup` in place of the one at `path`, after a copy of
    // that one beside it (`kept`). Refused, and nothing changed, unless `backup` is a sound
    // journal this program can read. No other program may have the journal open meanwhile.
    static bool Restore(const QString& path, const QString& backup, QString* kept, QString* error);

    // The connection, for the journal's readers on the same thread.
    QSqlDatabase Database() const;

private:
    bool Connect(bool readOnly);
    bool Prepare();
    bool Migrate(int from);
    void SetAsideDamaged();

    QString path_;
    QString connection_;
    State state_ = State::CannotOpen;
    QString problem_;
    QString setAside_;
};

}  // namespace porvel
