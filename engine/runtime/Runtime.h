#pragma once
// The runtime: one clock driving the timers, the frame ticks, the timelines and the tweens of one
// stage, plus the symbol library, the accelerometer and the application's lifecycle events.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/display/Stage.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/time/Clock.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"

namespace lullen::engine {

namespace events {
/// Sent once to the lifecycle listeners when the host has shown the first frame.
inline constexpr const char* FirstFrameShown = "firstFrameShown";
}  // namespace events

/// The device's accelerometer: readings arrive as "update" events while one is present.
class Accelerometer : public EventDispatcher {
public:
    bool isSupported() const { return supported_; }
    void setSupported(bool v) { supported_ = v; }
    /// Delivers a reading to the listeners (ignored while the device has none).
    void report(double x, double y, double z);
    double lastX() const { return x_; }

private:
    bool supported_ = false;
    double x_ = 0;
};

/// Ties the clock, timers, tweens, stage and library together and runs frame ticks.
class Runtime {
public:
    /// `clock` decides whether time is real or manual.
    Runtime(std::unique_ptr<Clock> clock, std::string artDir = {}, double frameRate = 30);
    ~Runtime();

    Clock& clock() { return *clock_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stagePtr() { return stage_; }
    SymbolLibrary& library() { return library_; }
    Accelerometer& accelerometer() { return accel_; }
    /// "activate", "deactivate", "exiting" and "networkChange" events of the application.
    EventDispatcher& lifecycle() { return lifecycle_; }
    /// Whether the app is in the foreground.
    bool active() const { return active_; }
    void setActive(bool on);
    /// The host tells that a frame is on screen; the first time, "firstFrameShown" goes to the lifecycle
    /// listeners, so that set-up which need not delay the first frame can follow it.
    void frameShown();
    bool firstFrameShown() const { return firstFrameShown_; }
    /// Asks the application to exit (the window loop ends after this tick).
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

    /// Runs one frame tick now: timelines, frame callbacks, tweens, then the per-tick pollers.
    void tick();
    /// Frame ticks since start.
    long long ticks() const { return ticks_; }
    /// Milliseconds between frame ticks.
    double frameInterval() const { return 1000.0 / stage_->frameRate(); }
    /// Manual clock: moves time forward by `ms`, firing timers and frame ticks in time order.
    void advance(double ms);
    /// Real clock: fires the timers due now and, when a frame is due and wantsFrames(), one frame tick;
    /// returns msUntilDue().
    double pump();
    /// Milliseconds from now until something is due: the next frame while wantsFrames(), otherwise the
    /// earliest timer (+infinity when there is none), never below 0.
    double msUntilDue() const;
    /// Whether a frame tick would have work: a timeline playing, a frame callback, a tween, or a poller
    /// that is busy (or cannot tell).
    bool wantsFrames() const;
    /// Something polled once per tick (network answers, simulated services). `busy` tells whether it has
    /// anything to deliver or wait for; without it the poller keeps the frames coming.
    Handle addPoller(std::function<void()> fn, Scope& owner, std::function<bool()> busy = nullptr);

private:
    std::unique_ptr<Clock> clock_;
    Timers timers_;
    Tweens tweens_;
    std::shared_ptr<Stage> stage_;
    SymbolLibrary library_;
    Accelerometer accel_;
    EventDispatcher lifecycle_;
    Scope ownScope_;
    struct Poller;
    std::vector<std::shared_ptr<Poller>> pollers_;
    /// Moves the frame schedule on by one frame. Due times are counted from a base as
    /// base + n × 1000 / rate, so they do not drift by rounding (30 fps gives 30 ticks a second).
    void scheduleNextFrame();
    long long ticks_ = 0;
    double nextFrameAt_;
    double frameBase_ = 0;
    long long framesSinceBase_ = 0;
    double baseRate_ = 0;
    bool active_ = true;
    bool exitRequested_ = false;
    bool firstFrameShown_ = false;
};

}  // namespace lullen::engine
