#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/coroutine.h"

namespace Platform {

/// What a suspended routine waits for.
enum class WaitKind {
    None,
    ScaledSeconds,    ///< game time, follows the time scale; resumes after the frame hooks
    UnscaledSeconds,  ///< real time; resumes after the frame hooks
    NextFrame,        ///< the next frame, after its frame hooks
    NextPhysicsStep,  ///< after the next physics step
    EndOfFrame,       ///< the end of this frame
    Until,            ///< checked every frame after the frame hooks
    Routine,          ///< until another routine has ended
};

/// Identifies a running routine; 0 is none.
using RoutineId = uint64_t;

/// A timed routine: a C++20 coroutine that belongs to a component and is driven by the engine.
/// Write `Routine Fly() { co_await WaitSeconds(2); ... }` and start it with
/// Component::StartRoutine. Never make a routine of a capturing lambda called as a temporary:
/// its captures die before it runs.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        std::function<bool()> until;
        RoutineId awaited = 0;

        Routine get_return_object() {
            return Routine(Co::coroutine_handle<promise_type>::from_promise(*this));
        }
        /// Frames come from a small per-thread cache of freed ones, so a routine started in
        /// every fight does not reach the heap once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        Co::suspend_always initial_suspend() noexcept { return {}; }
        Co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = Co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    /// Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    RoutineId awaited = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = kind;
        p.seconds = seconds;
        p.until = std::move(until);
        p.awaited = awaited;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of scaled game time (never ends while the time scale is 0).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::ScaledSeconds, seconds, {}, 0};
}
/// Waits `seconds` of unscaled real time.
inline detail::WaitAwaiter WaitSecondsRealtime(double seconds) {
    return {WaitKind::UnscaledSeconds, seconds, {}, 0};
}
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}, 0};
}
inline detail::WaitAwaiter NextPhysicsStep() {
    return {WaitKind::NextPhysicsStep, 0, {}, 0};
}
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}, 0};
}
/// Waits until `condition` is true; checked once a frame from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition), 0};
}
/// Waits until the routine `id` has ended (at once if it is not running).
inline detail::WaitAwaiter WaitRoutine(RoutineId id) {
    return {WaitKind::Routine, 0, {}, id};
}

}  // namespace Platform
