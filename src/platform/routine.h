#pragma once
// Timer routines: C++20 coroutines that span frames.
//
// Rules: a routine is started by a Behaviour (Behaviour::StartRoutine), which owns it. Starting runs the
// body at once up to its first co_await; after that the scheduler resumes it in the routine phase of a
// frame, after every Update. Deactivating the owner's node or destroying the owner stops its routines
// (their frames are destroyed without running further; a routine that stops itself, directly or by
// hiding its own node, runs on to its next suspension and ends there). Waits count from the frame they
// are started in, wherever in it that is. An exception escaping a routine is logged on the
// error channel and ends that routine only. A routine can await:
//   WaitSeconds(s)        scaled game time, resumes on the first frame at or past the moment
//   WaitRealSeconds(s)    unscaled time
//   NextFrame()           the next frame's routine phase
//   WaitUntil(pred) / WaitWhile(pred)   checked once per frame (and once at the await)
//   a RoutineHandle       another started routine, until it ends or is stopped
//   a Routine             a nested routine, started under the same owner and awaited
// Write routines as member functions that take their parameters by value. Never write a coroutine lambda
// with captures: the lambda object dies before the routine does.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mossle {

class Behaviour;
class RoutineScheduler;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, Predicate, Routine };
    Kind kind = Kind::None;
    double until = 0;                    // ScaledTime / RealTime: resume when the clock reaches this
    int frame = 0;                       // NextFrame: resume once the frame count passes this
    std::function<bool()> predicate;     // Predicate: resume when it returns true
    std::weak_ptr<RoutineState> other;   // Routine: resume when it is gone or done
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;  // set when the routine is started
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { Handle h = handle_; handle_ = {}; return h; }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await Routine: start nested under the awaiting routine's owner and wait for it.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    Handle handle_;
};

// Shared book-keeping of one started routine; the scheduler and handles share it.
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;  // valid while the state is running: the owner stops it before it dies
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait;
    bool done = false;
    bool executing = false;  // its body runs now: a stop waits for it to suspend before freeing the frame
    std::string name;
};

// A started routine, as returned by StartRoutine. Empty handles are allowed and read as finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->done; }
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    void reset() { state_.reset(); }

    // co_await handle: wait until that routine ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

// Awaitables -----------------------------------------------------------------------------------------

struct WaitBase {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitSeconds : WaitBase {
    explicit WaitSeconds(double seconds);
    double seconds;
    void await_suspend(Routine::Handle h);
};
struct WaitRealSeconds : WaitBase {
    explicit WaitRealSeconds(double seconds);
    double seconds;
    void await_suspend(Routine::Handle h);
};
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h);
};
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> pred);
    bool await_ready() const { return wait.predicate(); }
};
struct WaitWhile : WaitBase {
    explicit WaitWhile(std::function<bool()> pred);
    bool await_ready() const { return wait.predicate(); }
};

struct Routine::NestedAwaiter {
    Routine routine;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);  // false when the nested routine finished at once
    void await_resume() const noexcept {}
};

// The scheduler of one engine: it keeps every started routine and resumes those whose wait is over.
class RoutineScheduler {
public:
    struct Clock {
        double scaledTime = 0;
        double realTime = 0;
        int frame = 0;
    };

    explicit RoutineScheduler(std::function<void(const std::string&)> logError) : logError_(std::move(logError)) {}
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* owner, Routine routine, std::string name = {});
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Behaviour* owner);
    // The frame's clock, set as the frame begins so that waits started anywhere in it count from it.
    void SetClock(const Clock& clock) { clock_ = clock; }
    // Resume every routine whose wait is over. Routines started during this call wait for the next one.
    void Tick(const Clock& clock);

    const Clock& clock() const { return clock_; }
    size_t RunningCount() const;

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    static void DestroyFrame(RoutineState& state);
    bool Ready(const RoutineState& state) const;

    std::vector<std::shared_ptr<RoutineState>> running_;
    Clock clock_;
    std::function<void(const std::string&)> logError_;
};

}  // namespace mossle
