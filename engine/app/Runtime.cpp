/*
 * Drives a stage, timers, tweens and pollers from one clock. Time moves either through advance(),
 * which steps from one due moment to the next, or through pump(), which does what is due now and
 * returns how long to wait. Both schedule frames from frameBase_ and scheduledFrames_ and end in
 * tick(), where the stage moves first and pollers run last.
 */
#include "engine/app/Runtime.h"

#include <algorithm>
#include <cmath>

namespace lullen::engine {

void Accelerometer::report(double x, double y, double z) {
    if (!supported_) return;
    x_ = x;
    AccelerometerEvent e(x, y, z);
    dispatchEvent(e);
}

struct Runtime::Poller final : Cancellable {
    std::function<void()> fn;
    bool dead = false;
    void cancel() override {
        dead = true;
        fn = nullptr;
    }
    bool done() const override { return dead; }
};

Runtime::Runtime(std::unique_ptr<Clock> clock, std::string artDir, double frameRate)
    : clock_(std::move(clock)),
      timers_(*clock_),
      tweens_(*clock_),
      stage_(std::make_shared<Stage>(1280, 768, frameRate)),
      library_(std::move(artDir)) {
    stage_->setRuntime(this);
    library_.setRuntime(this);
    frameBase_ = clock_->now();
    nextFrameAt_ = frameBase_ + frameInterval();
}

Runtime::~Runtime() {
    // Scenes are torn down before the services they use: cancel what the tree owns first.
    stage_->disposeTree();
    stage_->removeChildren();
}

void Runtime::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    lifecycle_.dispatch(on ? events::Activate : events::Deactivate);
}

void Runtime::tick() {
    ++ticks_;
    stage_->advanceFrame();
    timers_.tickFrame();
    tweens_.update();
    // A copy is walked because a poller may add others; those first run on the next tick.
    auto list = pollers_;
    for (auto& p : list)
        if (!p->dead && p->fn) p->fn();
    std::erase_if(pollers_, [](const auto& p) { return p->dead; });
}

void Runtime::advance(double ms) {
    double target = clock_->now() + ms;
    auto* manual = dynamic_cast<ManualClock*>(clock_.get());
    for (;;) {
        double due = timers_.nextDue();
        double next = std::min(due, nextFrameAt_);
        // Frame times are thirds of milliseconds: allow for rounding so 1000 ms hold 30 ticks.
        if (next > target + 1e-6) break;
        if (manual) manual->set(next);
        // On a tie the timers go first, so a frame sees their results.
        if (due <= nextFrameAt_) {
            timers_.runDue(next);
        } else {
            ++scheduledFrames_;
            // Computed from the base rather than by adding intervals, so rounding errors do not
            // pile up.
            nextFrameAt_ = frameBase_ + double(scheduledFrames_ + 1) * frameInterval();
            tick();
        }
        // An exit leaves a manual clock at the step just run, short of the target.
        if (exitRequested_) return;
    }
    if (manual) manual->set(target);
}

double Runtime::pump() {
    double now = clock_->now();
    timers_.runDue(now);
    if (now >= nextFrameAt_) {
        ++scheduledFrames_;
        nextFrameAt_ = frameBase_ + double(scheduledFrames_ + 1) * frameInterval();
        // With a 40 ms interval and base 0, a first pump at 100 finds 80 already past, so one tick
        // runs and the next is due at 140.
        if (nextFrameAt_ <= now) {
            // After a stall, start the schedule again from now rather than running missed ticks in a burst.
            frameBase_ = now;
            scheduledFrames_ = 0;
            nextFrameAt_ = now + frameInterval();
        }
        tick();
    }
    double wait = std::min(nextFrameAt_, timers_.nextDue()) - clock_->now();
    return std::max(0.0, wait);
}

Handle Runtime::addPoller(std::function<void()> fn, Scope& owner) {
    auto p = std::make_shared<Poller>();
    p->fn = std::move(fn);
    pollers_.push_back(p);
    return owner.own(p);
}

}  // namespace lullen::engine
