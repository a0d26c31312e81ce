/*
 * Collects work under a mutex shared with the posters, then runs it in batches outside that lock.
 */
#include "platform/services/main_thread_dispatcher.h"

namespace mossle {

void MainThreadDispatcher::Poster::Post(Work work) const {
    if (!queue_ || !work) return;
    std::lock_guard lock(queue_->mutex);
    if (queue_->open) queue_->items.push_back(std::move(work));
}

MainThreadDispatcher::MainThreadDispatcher() { poster_.queue_ = std::make_shared<Poster::Queue>(); }

MainThreadDispatcher::~MainThreadDispatcher() {
    std::lock_guard lock(poster_.queue_->mutex);
    // Posters may still hold the queue after this, so a later Post finds it closed and drops its
    // work.
    poster_.queue_->open = false;
    poster_.queue_->items.clear();
}

void MainThreadDispatcher::Run(Engine& engine) { Drain(engine.log()); }

void MainThreadDispatcher::Drain(Logger& log) {
    std::deque<Work> batch;
    {
        std::lock_guard lock(poster_.queue_->mutex);
        // The swap empties the queue at once, so work runs unlocked and may post without a
        // deadlock.
        batch.swap(poster_.queue_->items);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            log.Error(std::string("main-thread work failed: ") + e.what());
        } catch (...) {
            log.Error("main-thread work failed");
        }
    }
}

}  // namespace mossle
