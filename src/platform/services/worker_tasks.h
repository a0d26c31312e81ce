#pragma once
// Work off the main thread: a small pool of worker threads running jobs in the order given.
//
// Rules: Run(job) queues a job and returns a WorkerTask to wait on (or to drop). With one worker (the
// default) jobs run strictly one after another, which the save queue relies on. A job must not touch
// game state or nodes: it hands its result back through a MainThreadDispatcher::Poster. An exception
// escaping a job is logged and stored in its WorkerTask. Shutdown() (also run by the destructor) stops
// taking jobs, lets the queued ones finish, so a save asked for at quit still reaches the disk, and
// joins the threads. Run after shutdown runs nothing and returns an already failed task.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine.h"

namespace mossle {

class Logger;

// The waitable side of one job.
class WorkerTask {
public:
    WorkerTask() = default;
    explicit WorkerTask(std::shared_future<void> f) : future_(std::move(f)) {}
    bool valid() const { return future_.valid(); }
    bool IsDone() const;
    void Wait() const;
    // Waits, then rethrows what the job threw, if anything.
    void Get() const;

private:
    std::shared_future<void> future_;
};

class WorkerTasks final : public EngineService {
public:
    using Job = std::function<void()>;

    explicit WorkerTasks(Logger& log, int threads = 1);
    ~WorkerTasks() override;

    WorkerTask Run(Job job);
    // Blocks until every queued and running job has ended.
    void WaitIdle();
    void Shutdown();

private:
    void WorkerLoop();

    Logger& log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::packaged_task<void()>> queue_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace mossle
