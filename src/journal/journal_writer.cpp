#include "journal_writer.h"

namespace porvel {

JournalWriter::JournalWriter(QString path, QString pendingFolder)
    : path_(std::move(path)),
      pendingFolder_(std::move(pendingFolder)),
      thread_([this] { Run(); }) {}

JournalWriter::~JournalWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void JournalWriter::Import(std::vector<IncomingMeasurement> measurements, ImportOrigin origin,
                           Importer importer, QDateTime at, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{std::move(measurements), std::move(origin), std::move(importer),
                            std::move(at), std::move(done)});
    }
    changed_.notify_all();
}

void JournalWriter::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void JournalWriter::Run() {
    // Opened, used and closed on this thread alone, as a Qt SQL connection must be.
    std::unique_ptr<Journal> journal;
    bool setAsideTold = false;
    bool mayBeWaiting = true;  // batches of an earlier run or of a failed import
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and every job done
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        // A journal that could not be written is tried afresh: the disk may have room now.
        if (!journal || !journal->IsWritable()) journal = std::make_unique<Journal>(path_);
        Result result;
        result.state = journal->GetState();
        result.problem = journal->Problem();
        if (!setAsideTold && !journal->SetAside().isEmpty()) {
            result.setAside = journal->SetAside();
            setAsideTold = true;
        }
        if (journal->IsWritable() && mayBeWaiting) {
            const PendingOutcome earlier = ImportPending(*journal, pendingFolder_);
            result.broughtIn = earlier.imported;
            mayBeWaiting = !earlier.error.isEmpty();
        }
        if (journal->IsWritable())
            result.counts = journal->Import(job.measurements, job.origin, job.importer, job.at,
                                            &result.problem);
        if (!result.counts) {
            QString why;
            result.waiting = SavePending(pendingFolder_, job.measurements, job.origin, job.importer,
                                         job.at, &why);
            mayBeWaiting = mayBeWaiting || result.waiting;
            if (!result.waiting) result.problem += QStringLiteral("; ") + why;
        }
        if (job.done) job.done(result);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
        }
        changed_.notify_all();
    }
}

}  // namespace porvel
