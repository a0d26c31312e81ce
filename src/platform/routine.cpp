/*
 * Runs coroutine bodies across frames by parking what each one waits for in a RoutineState that
 * promise, scheduler and handles share. Start takes over a coroutine frame and passes it to
 * Resume; the body then runs until an await_suspend here stores its wait. Tick sets the clock,
 * resumes the unfinished states that Ready lets through and drops the finished ones from running_.
 * Finish marks a state done, and its frame is freed at once or after the body suspends.
 */
#include "platform/routine.h"

#include <algorithm>

#include "platform/behaviour.h"

namespace mossle {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // Start empties the handle through Release, so this frees only a frame the scheduler never
    // took over.
    if (handle_) handle_.destroy();
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this), {}}; }

namespace {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }
}  // namespace

bool Routine::NestedAwaiter::await_suspend(Routine::Handle h) {
    RoutineState& parent = StateOf(h);
    // Start runs the nested body at once, so it can return with the nested routine finished or
    // with this one stopped. The parent counts as executing meanwhile, which keeps its frame, and
    // this awaiter inside it, alive.
    started = parent.scheduler->Start(parent.owner, std::move(routine), parent.name + "/nested");
    if (parent.done) return true;  // the nested routine stopped this one: suspend, so it ends here
    if (!started.IsRunning()) return false;
    parent.wait = {};
    parent.wait.kind = RoutineWait::Kind::Routine;
    parent.wait.other = started.state();
    return true;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = {};
    s.wait.kind = RoutineWait::Kind::Routine;
    s.wait.other = state_;
}

void WaitBase::await_suspend(Routine::Handle h) { StateOf(h).wait = std::move(wait); }

WaitSeconds::WaitSeconds(double s) : seconds(s) { wait.kind = RoutineWait::Kind::ScaledTime; }
void WaitSeconds::await_suspend(Routine::Handle h) {
    RoutineState& s = StateOf(h);
    // The moment is fixed at the await, not when the object is made: with scaledTime at 12.0 and
    // seconds 1.5, until is 13.5.
    wait.until = s.scheduler->clock().scaledTime + seconds;
    s.wait = std::move(wait);
}

WaitRealSeconds::WaitRealSeconds(double s) : seconds(s) { wait.kind = RoutineWait::Kind::RealTime; }
void WaitRealSeconds::await_suspend(Routine::Handle h) {
    RoutineState& s = StateOf(h);
    wait.until = s.scheduler->clock().realTime + seconds;
    s.wait = std::move(wait);
}

void NextFrame::await_suspend(Routine::Handle h) {
    RoutineState& s = StateOf(h);
    wait.kind = RoutineWait::Kind::NextFrame;
    // A wait begun in frame 7 stores 7 and Ready asks for a larger number, so the Tick of frame 7
    // leaves it waiting and that of frame 8 resumes it.
    wait.frame = s.scheduler->clock().frame;
    s.wait = std::move(wait);
}

WaitUntil::WaitUntil(std::function<bool()> pred) {
    wait.kind = RoutineWait::Kind::Predicate;
    wait.predicate = std::move(pred);
}

WaitWhile::WaitWhile(std::function<bool()> pred) {
    wait.kind = RoutineWait::Kind::Predicate;
    wait.predicate = [p = std::move(pred)] { return !p(); };
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : running_)
        if (!s->done) Finish(*s);
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    // The awaiters reach their state through the promise, so this must come before Resume. It also
    // closes a cycle between state and frame, which DestroyFrame breaks.
    state->handle.promise().state = state;
    state->owner = owner;
    state->scheduler = this;
    state->name = std::move(name);
    running_.push_back(state);
    Resume(state);  // runs the body up to its first wait, as starting a routine does
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.IsRunning()) Finish(*handle.state());
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    // Copy first: finishing a routine can destroy values whose destructors start or stop others.
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (auto& s : running_)
        if (!s->done && s->owner == owner) mine.push_back(s);
    for (auto& s : mine)
        if (!s->done) Finish(*s);
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Set first, because destructors run further down can call back into the scheduler and must
    // find this routine already ended.
    state.done = true;
    state.wait = {};
    state.owner = nullptr;
    // Stopped from inside its own body (or a routine it started at once): the frame is still in use,
    // so Resume frees it when the body next suspends.
    if (!state.executing) DestroyFrame(state);
}

void RoutineScheduler::DestroyFrame(RoutineState& state) {
    if (!state.handle) return;
    auto h = state.handle;
    state.handle = {};
    h.promise().state.reset();  // break the promise -> state cycle
    h.destroy();
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    switch (s.wait.kind) {
        case RoutineWait::Kind::None: return true;
        // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, which still meets an until of 1.0.
        case RoutineWait::Kind::ScaledTime: return clock_.scaledTime >= s.wait.until - 1e-9;
        case RoutineWait::Kind::RealTime: return clock_.realTime >= s.wait.until - 1e-9;
        case RoutineWait::Kind::NextFrame: return clock_.frame > s.wait.frame;
        case RoutineWait::Kind::Predicate: return s.wait.predicate();
        case RoutineWait::Kind::Routine: {
            auto other = s.wait.other.lock();
            return !other || other->done;
        }
    }
    return true;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    auto h = state->handle;
    if (!h) return;
    state->wait = {};
    state->executing = true;
    h.resume();
    state->executing = false;
    if (state->done) {  // stopped from inside its own body, which has now suspended or ended
        DestroyFrame(*state);
        return;
    }
    if (h.done()) {
        if (auto error = h.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                logError_("Routine " + state->name + " failed: " + e.what());
            } catch (...) {
                logError_("Routine " + state->name + " failed with an unknown error");
            }
        }
        Finish(*state);
    }
}

void RoutineScheduler::Tick(const Clock& clock) {
    clock_ = clock;
    // Bodies can call Start, which grows running_ and would invalidate iterators over it, so the
    // loop walks a copy that also keeps each state alive.
    std::vector<std::shared_ptr<RoutineState>> snapshot = running_;
    for (auto& s : snapshot) {
        if (s->done) continue;
        bool ready = false;
        try {
            ready = Ready(*s);
        } catch (const std::exception& e) {
            logError_("Routine " + s->name + " wait failed: " + e.what());
            Finish(*s);
            continue;
        }
        if (ready) Resume(s);
    }
    // A routine awaiting another that ended in this pass goes on in the same frame, as a caller would expect.
    for (bool resumed = true; resumed;) {
        // Repeats because one ending can release another waiter: if A, listed first, awaits B and
        // B awaits C, the pass that resumes and ends B has already gone by A.
        resumed = false;
        snapshot = running_;
        for (auto& s : snapshot) {
            if (s->done || s->wait.kind != RoutineWait::Kind::Routine || !Ready(*s)) continue;
            Resume(s);
            resumed = true;
        }
    }
    std::erase_if(running_, [](const auto& s) { return s->done; });
}

size_t RoutineScheduler::RunningCount() const {
    // Finished routines stay listed until the end of a Tick, so the size of running_ alone would
    // overcount.
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](auto& s) { return !s->done; }));
}

}  // namespace mossle
