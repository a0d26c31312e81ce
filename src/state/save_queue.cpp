/*
 * Hands save texts from the callers' threads to one worker. A single mutex guards the pending job,
 * the flags and the counters, and a single condition variable serves both sides: it wakes the
 * worker when a text arrives or the queue stops, and wakes waiters when a write ends. The write
 * and its report run with the lock released, so Submit need not wait for the disk.
 */
#include "state/save_queue.h"

namespace mossle {

// worker_ is declared last, so the mutex, the flags and report_ already exist when Run starts on
// the new thread.
SaveQueue::SaveQueue(Report report) : report_(std::move(report)), worker_([this] { Run(); }) {}

SaveQueue::~SaveQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void SaveQueue::Submit(std::string bytes, WriteFunction write, Stopwatch started) {
    {
        std::lock_guard lock(mutex_);
        if (pending_) ++textsReplaced_;
        pending_ = Job{std::move(bytes), std::move(write), started};
    }
    changed_.notify_all();
}

bool SaveQueue::WaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_ && !writing_; });
    return lastOk_;
}

int SaveQueue::writesDone() const {
    std::lock_guard lock(mutex_);
    return writesDone_;
}

int SaveQueue::textsReplaced() const {
    std::lock_guard lock(mutex_);
    return textsReplaced_;
}

void SaveQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping with nothing left to write
        // Emptying the place and raising writing_ under one hold of the lock leaves no moment in
        // which WaitIdle could take the queue for idle with this job unwritten.
        Job job = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();

        std::string error;
        bool ok = false;
        try {
            ok = job.write(job.bytes, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (report_) report_(ok, error, job.started.ElapsedSeconds());

        lock.lock();
        writing_ = false;
        lastOk_ = ok;
        ++writesDone_;
        changed_.notify_all();
    }
}

}  // namespace mossle
