#pragma once
// The way back to the main thread: work posted from any thread runs at the start of the next frame.
//
// Rules: Post(fn) may be called from any thread. The queue is drained once per frame, in the Input
// phase, on the main thread, in posting order; what a drained function posts runs the frame after. An
// exception escaping a posted function is logged and the rest of the queue still runs. A worker job
// keeps a Poster (a copy of the queue's handle), never the dispatcher itself: the queue outlives the
// dispatcher, and posts after the engine is gone are dropped.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/engine.h"

namespace mossle {

class MainThreadDispatcher final : public EngineSystem {
public:
    using Work = std::function<void()>;

    class Poster {
    public:
        void Post(Work work) const;
        explicit operator bool() const { return static_cast<bool>(queue_); }

    private:
        friend class MainThreadDispatcher;
        struct Queue {
            std::mutex mutex;
            std::deque<Work> items;
            bool open = true;
        };
        std::shared_ptr<Queue> queue_;
    };

    MainThreadDispatcher();
    ~MainThreadDispatcher() override;

    void Post(Work work) { poster_.Post(std::move(work)); }
    Poster poster() const { return poster_; }

    Phase phase() const override { return Phase::Input; }
    void Run(Engine& engine) override;
    // Runs what is queued now (tests and shutdown paths that have no frame).
    void Drain(Logger& log);

private:
    Poster poster_;
};

}  // namespace mossle
