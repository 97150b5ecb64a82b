#pragma once
// Timed routines as C++20 coroutines, run by the scene's scheduler on game
// time:
//
//   eng::Routine increaseTimePlayed() {
//       co_await eng::waitSeconds(60);
//       ...
//   }
//   scene.startRoutine(increaseTimePlayed());
//
// A routine runs synchronously up to its first co_await when started. It ends
// when its body returns or when its scene closes.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/coroutine.h"

namespace eng {

class Scheduler;

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits the given seconds of game time; resumes in the first frame whose time
// has reached the deadline (after that frame's update).
inline WaitSeconds waitSeconds(double seconds) { return {seconds}; }
// Resumes after the current frame has been drawn.
inline EndOfFrame endOfFrame() { return {}; }

// Owns the routines of one scene.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    void start(Routine routine);
    // Called by the engine after each frame's update, with the frame's time.
    void resumeTimed(double now);
    // Called by the engine after each frame has been drawn.
    void resumeEndOfFrame();
    // True when some routine waits for the end of this frame (the window then
    // has to draw a frame soon) or for a deadline before `now + horizon`.
    bool hasWorkBefore(double deadline) const;
    double nextDeadline() const;  // +infinity when no timed wait
    size_t runningCount() const;
    // Ends every routine. Never call it from inside one of this scheduler's routines.
    void stopAll();

    // Used by the awaitables.
    void waitUntil(Routine::Handle h, double gameTimeDeadline);
    void waitEndOfFrame(Routine::Handle h);
    double now() const { return now_; }
    void setNow(double t) { now_ = t; }

private:
    void resume(Routine::Handle h);
    struct Timed {
        Routine::Handle handle;
        double deadline;
        uint64_t seq;  // keeps start order among equal deadlines
    };
    std::vector<Timed> timed_;
    std::vector<Routine::Handle> endOfFrame_;
    std::vector<Routine::Handle> all_;  // every live coroutine frame we own
    double now_ = 0;
    uint64_t seq_ = 0;
    uint64_t epoch_ = 0;  // bumped by stopAll, so a resume loop knows its list is gone
};

}  // namespace eng
