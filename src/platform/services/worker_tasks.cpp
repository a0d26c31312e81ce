/*
 * Runs jobs on a fixed set of threads that take them in order from one queue. Run wraps a job so
 * its outcome reaches the returned handle, and WorkerLoop executes it outside the lock. The mutex
 * guards queue_, running_ and stopping_; wake_ signals work or shutdown, and idle_ signals a
 * finished job.
 */
#include "platform/services/worker_tasks.h"

#include <stdexcept>

#include "platform/log.h"

namespace mossle {

bool WorkerTask::IsDone() const {
    // A zero wait only polls. A handle with no future is never done.
    return future_.valid() && future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
void WorkerTask::Wait() const {
    if (future_.valid()) future_.wait();
}
void WorkerTask::Get() const {
    // Rethrows whatever the job threw.
    if (future_.valid()) future_.get();
}

WorkerTasks::WorkerTasks(Logger& log, int threads) : log_(log) {
    if (threads < 1) threads = 1;
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

WorkerTasks::~WorkerTasks() { Shutdown(); }

WorkerTask WorkerTasks::Run(Job job) {
    std::packaged_task<void()> task([this, job = std::move(job)] {
        try {
            if (job) job();
        } catch (const std::exception& e) {
            log_.Error(std::string("worker job failed: ") + e.what());
            // Rethrown after logging so the packaged task stores it; swallowed here, the job would
            // look successful to Get.
            throw;
        } catch (...) {
            log_.Error("worker job failed");
            throw;
        }
    });
    // The future must be taken before the task is moved into the queue.
    WorkerTask handle(task.get_future().share());
    {
        std::lock_guard lock(mutex_);
        // Checked under the lock Shutdown uses to set the flag, so no job is queued after stopping
        // begins. The refused handle is ready at once, and its Get throws.
        if (stopping_) {
            std::promise<void> refused;
            refused.set_exception(std::make_exception_ptr(std::runtime_error("worker tasks are shut down")));
            log_.Error("worker job refused: the workers are shut down");
            return WorkerTask(refused.get_future().share());
        }
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return handle;
}

void WorkerTasks::WaitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the last job may still be running.
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void WorkerTasks::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without holding the mutex, which the workers need to drain the queue and exit.
    for (auto& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

void WorkerTasks::WorkerLoop() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Testing the queue rather than stopping_ means jobs queued before Shutdown still run.
            if (queue_.empty()) return;  // stopping, and nothing left to finish
            task = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the pop, so WaitIdle cannot miss a job between queue
            // and execution.
            ++running_;
        }
        task();  // exceptions land in the task's future
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }
}

}  // namespace mossle
