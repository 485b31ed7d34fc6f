// Measurements the journal could not take (a full disk, a read-only or missing folder, a locked
// or damaged file) wait in files of their own until it can: each batch whole, with where it came
// from, who imported it and when. The next import, or the next start, brings them in first.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "journal.h"

namespace porvel {

// $XDG_STATE_HOME/porvel/journal-pending (~/.local/state/porvel/…): not beside the journal,
// since the journal's folder may be what refuses to be written.
QString DefaultPendingFolder();

// Where a program keeps its journal and the batches waiting for it.
struct JournalPlace {
    QString journal;
    QString pending;
    // The desk's journal.
    static JournalPlace Desk() { return {DefaultJournalPath(), DefaultPendingFolder()}; }
    // One of its own for the simulated instrument, whose made-up measurements must never mix
    // with the real ones.
    static JournalPlace Demo();
};

// Writes the batch as one new file in `folder` (created when missing); false, with the reason,
// when that fails too.
bool SavePending(const QString& folder, const std::vector<IncomingMeasurement>& measurements,
                 const ImportOrigin& origin, const Importer& importer, const QDateTime& at,
                 QString* reason);

// The waiting batches in `folder`, oldest first.
QStringList PendingFiles(const QString& folder);

struct PendingOutcome {
    ImportCounts counts;  // summed over the batches brought in
    int imported = 0;     // files brought in and removed
    int unreadable = 0;   // files that are no batch: left where they are
    QString error;        // the journal's error that stopped it, when one did
};

// Brings every waiting batch into the journal, each in its own transaction, removing each file
// once its batch is in. Stops at the first batch the journal refuses.
PendingOutcome ImportPending(Journal& journal, const QString& folder);

}  // namespace porvel
