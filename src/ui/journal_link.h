// The windows' way into the journal: the rows a read brought or a file held are handed to the
// journal's own thread, and its answer comes back on the main thread as a signal, so neither
// an import of thousands of curves nor a journal that waits for a lock ever holds up a window.
#pragma once

#include <QObject>
#include <memory>

#include "base/language.h"
#include "journal/journal_writer.h"

namespace porvel {

class JournalLink : public QObject {
    Q_OBJECT
public:
    JournalLink(const QString& journalPath, const QString& pendingFolder,
                QObject* parent = nullptr);
    // Finishes every import handed over before it goes.
    ~JournalLink() override;

    // The measurements of rows `first` .. `first + count - 1`, copied now; Imported follows.
    void Import(const ArchiveTable& table, const CurveStore& curves, int first, int count,
                const ImportOrigin& origin);
    // Imports handed over and not yet answered.
    int Waiting() const { return waiting_; }
    // Returns once every import handed over is done and answered.
    void WaitIdle();
    // The status bar's words for an answer: what the journal took, or why it did not and
    // where the measurements wait.
    QString StatusText(const JournalWriter::Result& result, Language language) const;

signals:
    void Imported(const porvel::JournalWriter::Result& result, const porvel::ImportOrigin& origin);

private:
    QString pendingFolder_;
    std::unique_ptr<JournalWriter> writer_;
    int waiting_ = 0;
};

}  // namespace porvel
