#pragma once
// The one queue through which every save reaches the disk.
//
// Rules: the main thread builds the complete save text (a consistent snapshot of the state) and hands it
// over with Submit; one worker thread writes it. While a write runs, a newer text waits in the single
// pending place, and a text submitted after it replaces it (the newest wins: each text is the whole
// state). WaitIdle blocks until nothing is pending or being written; the saves on going to the
// background and on quit use it. The write function runs on the worker and must not touch game state.
// The destructor finishes what is queued, then joins the worker. Submit and WaitIdle may be called from
// any thread.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/stopwatch.h"

namespace mossle {

class SaveQueue {
public:
    // Writes the bytes; returns false and fills the message on failure.
    using WriteFunction = std::function<bool(const std::string& bytes, std::string& error)>;
    // Hears each write's outcome on the worker: success, error text, seconds since the save began.
    using Report = std::function<void(bool ok, const std::string& error, double seconds)>;

    explicit SaveQueue(Report report);
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    void Submit(std::string bytes, WriteFunction write, Stopwatch started = {});
    // Returns whether the last write finished without error (true when nothing was ever written).
    bool WaitIdle();

    int writesDone() const;
    int textsReplaced() const;  // texts a newer one made unnecessary before they were written

private:
    struct Job {
        std::string bytes;
        WriteFunction write;
        Stopwatch started;
    };
    void Run();

    Report report_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    bool lastOk_ = true;
    int writesDone_ = 0;
    int textsReplaced_ = 0;
    std::thread worker_;
};

}  // namespace mossle
