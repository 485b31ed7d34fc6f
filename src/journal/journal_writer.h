// The journal's writes on a thread of their own, so that an import of thousands of curves never
// holds up a window: imports are handed over with what to do when each is done, and run in the
// order they came. The journal is opened on that thread at its first import. A batch the journal
// cannot take waits in a pending file, and comes in before the next batch it can take.
#pragma once

#include <QDateTime>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "journal.h"
#include "pending_imports.h"

namespace porvel {

class JournalWriter {
public:
    struct Result {
        std::optional<ImportCounts> counts;  // nothing when the import failed
        Journal::State state = Journal::State::CannotOpen;
        QString problem;   // why it failed, or the journal's problem (Journal::Problem)
        QString setAside;  // the damaged journal the opening renamed aside, once
        // The journal did not take the batch, and it waits in the pending folder for the next
        // import; false when even that could not be written (the problem says why).
        bool waiting = false;
        int broughtIn = 0;  // waiting batches of earlier imports brought in before this one
    };
    // Runs on the writer's thread; hand the result over to the caller's own thread there.
    using Done = std::function<void(const Result&)>;

    // `pendingFolder` keeps the batches the journal cannot take until it can.
    JournalWriter(QString path, QString pendingFolder);
    // Finishes every import handed over, then closes the journal.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    void Import(std::vector<IncomingMeasurement> measurements, ImportOrigin origin,
                Importer importer, QDateTime at, Done done);
    // Returns once every import handed over is done.
    void WaitIdle();

private:
    struct Job {
        std::vector<IncomingMeasurement> measurements;
        ImportOrigin origin;
        Importer importer;
        QDateTime at;
        Done done;
    };
    void Run();

    const QString path_;
    const QString pendingFolder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace porvel
