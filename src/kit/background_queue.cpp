/*
 * Moves one read at a time round a loop: DequeueAndLoad takes the front task, the runner reads it,
 * the poster brings the answer back, and StartNext calls DequeueAndLoad again. Jobs hold the
 * Shared block, not the queue object, so they can outlive it. The runner, the poster and
 * onFinished are called with the lock released, so a handler may use the queue without deadlock.
 */
#include "kit/background_queue.h"

#include <utility>

namespace mossle {

BackgroundQueue::BackgroundQueue(Reader reader, Runner runner, Poster poster) : shared_(std::make_shared<Shared>()) {
    shared_->reader = std::move(reader);
    shared_->runner = std::move(runner);
    shared_->poster = std::move(poster);
}

BackgroundQueue::~BackgroundQueue() {
    std::lock_guard lock(shared_->key);
    // An answer that finds this false returns before StartNext exists, which also ends the loop.
    shared_->alive = false;
    shared_->queue.clear();
}

void BackgroundQueue::QueueTaskLoadImage(const std::string& uri, Finished onFinished) {
    {
        std::lock_guard lock(shared_->key);
        shared_->queue.push_back(LoadImageTask{uri, std::move(onFinished)});
    }
    // Called after the lock is released, because DequeueAndLoad takes the same non-recursive
    // mutex.
    DequeueAndLoad(shared_);
}

bool BackgroundQueue::RemoveTask(const std::string& uri) {
    std::lock_guard lock(shared_->key);
    return std::erase_if(shared_->queue, [&uri](const LoadImageTask& task) { return task.id == uri; }) > 0;
}

void BackgroundQueue::RemoveAllTask() {
    std::lock_guard lock(shared_->key);
    shared_->queue.clear();
}

bool BackgroundQueue::isLoading() const {
    std::lock_guard lock(shared_->key);
    return shared_->isLoading;
}

size_t BackgroundQueue::queuedCount() const {
    std::lock_guard lock(shared_->key);
    return shared_->queue.size();
}

void BackgroundQueue::DequeueAndLoad(const std::shared_ptr<Shared>& shared) {
    LoadImageTask task;
    {
        std::lock_guard lock(shared->key);
        if (!shared->alive || shared->isLoading || shared->queue.empty()) return;
        // Set under the same lock as the test above, so two callers cannot both start a read.
        shared->isLoading = true;
        task = std::move(shared->queue.front());
        shared->queue.pop_front();
    }
    auto job = [shared, task = std::move(task)]() mutable {
        std::string error;
        std::optional<Texture> texture;
        try {
            texture = shared->reader(task.id, &error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // The answer always goes back, a missing or unreadable file included, and the flag is cleared
        // there, after the main thread has taken it: every later read waits for none that never ends.
        auto answer = std::make_shared<std::optional<Texture>>(std::move(texture));
        // std::function needs a copyable target, so the texture travels in a shared_ptr and is
        // moved out once.
        shared->poster([shared, task = std::move(task), answer, error]() {
            {
                std::lock_guard lock(shared->key);
                if (!shared->alive) return;
                shared->isLoading = false;
            }
            // The next read starts once this answer is handled, even when its handler throws.
            struct StartNext {
                std::shared_ptr<Shared> shared;
                ~StartNext() { DequeueAndLoad(shared); }
            } next{shared};
            // isLoading is already false here: a handler that queues an image starts the front
            // read itself, and StartNext then finds it running and returns.
            if (task.onFinished) task.onFinished(std::move(*answer), error);
        });
    };
    shared->runner(std::move(job));
}

}  // namespace mossle
