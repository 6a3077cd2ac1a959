#pragma once
// One-shot and repeating timers, delayed calls and per-frame ticks, all driven by one clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/time/Clock.h"

namespace lullen::engine {

/// Timers in game milliseconds. Due timers fire from `runDue`, frame callbacks from `tickFrame`,
/// never from inside the call that scheduled them.
class Timers {
public:
    explicit Timers(const Clock& clock) : clock_(clock) {}

    /// Runs `fn` once, `delayMs` from now.
    Handle after(double delayMs, std::function<void()> fn, Scope& owner);
    /// Runs `fn` every `intervalMs`; `repeatCount` 0 repeats until cancelled.
    Handle every(double intervalMs, std::function<void()> fn, Scope& owner, int repeatCount = 0);
    /// Runs `fn` on every frame tick until cancelled.
    Handle everyFrame(std::function<void()> fn, Scope& owner);
    /// The same, for a callback that has nothing to do at times: `wanted` tells whether the next tick's call
    /// would do something (a cheap check, false only when the call would change nothing). It still runs on
    /// every tick there is, but asks for ticks only while wanted.
    Handle everyFrame(std::function<void()> fn, Scope& owner, std::function<bool()> wanted);
    /// Runs `fn` once, on the next frame tick.
    Handle nextFrame(std::function<void()> fn, Scope& owner);

    /// The time the earliest pending timer is due, or +infinity.
    double nextDue() const;
    /// Fires every timer due at or before `now`, in time order (including ones they schedule).
    void runDue(double now);
    /// Runs the frame callbacks (a snapshot: ones added meanwhile start on the next tick).
    void tickFrame();
    /// Whether some frame callback wants the next tick: a next-frame call, or an every-frame one that is
    /// wanted (or cannot tell).
    bool wantsFrames() const;
    /// Pending timers and frame callbacks (for tests and diagnostics).
    std::size_t pendingCount() const;

private:
    struct Timer;
    struct FrameHook;
    const Clock& clock_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<FrameHook>> frame_;
    std::uint64_t seq_ = 0;
};

}  // namespace lullen::engine
