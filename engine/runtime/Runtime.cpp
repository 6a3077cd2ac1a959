#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace lullen::engine {

void Accelerometer::report(double x, double y, double z) {
    // A dropped reading leaves x_ as it was, so lastX keeps the last delivered value.
    if (!supported_) return;
    x_ = x;
    AccelerometerEvent e(x, y, z);
    dispatchEvent(e);
}

struct Runtime::Poller final : CallbackRegistration {
    std::function<bool()> busy;  // null: it cannot tell, so it counts as busy
};

Runtime::Runtime(std::unique_ptr<Clock> clock, std::string artDir, double frameRate)
    : clock_(std::move(clock)),
      timers_(*clock_),
      tweens_(*clock_),
      stage_(std::make_shared<Stage>(1280, 768, frameRate)),
      library_(std::move(artDir)) {
    stage_->setRuntime(this);
    library_.setRuntime(this);
    frameBase_ = nextFrameAt_ = clock_->now();
    baseRate_ = stage_->frameRate();
    scheduleNextFrame();
}

// At 30 fps the third frame after the base falls at base + 100 ms. If the rate becomes 60 by then,
// that frame is the new base and the next is due 16.7 ms later.
void Runtime::scheduleNextFrame() {
    double fps = stage_->frameRate();
    if (fps != baseRate_) {  // a new rate counts from the frame that is due now
        frameBase_ = nextFrameAt_;
        framesSinceBase_ = 0;
        baseRate_ = fps;
    }
    ++framesSinceBase_;
    nextFrameAt_ = frameBase_ + double(framesSinceBase_) * 1000.0 / fps;
}

Runtime::~Runtime() {
    // Scenes are torn down before the services they use: cancel what the tree owns first.
    stage_->disposeTree();
    stage_->removeChildren();
}

void Runtime::setActive(bool on) {
    if (on == active_) return;
    // Set before the dispatch, so listeners that ask active() get the new state.
    active_ = on;
    lifecycle_.dispatch(on ? events::Activate : events::Deactivate);
}

void Runtime::frameShown() {
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
    lifecycle_.dispatch(events::FirstFrameShown);
}

void Runtime::tick() {
    ++ticks_;
    stage_->advanceFrame();
    timers_.tickFrame();
    tweens_.update();
    // Iterates over a copy because a poller may add others while it runs, which could move the
    // vector's storage. Additions first run on the next tick.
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
        if (next > target) break;
        if (manual) manual->set(next);
        // On a tie the timers go first, then the frame.
        if (due <= nextFrameAt_) {
            timers_.runDue(next);
        } else {
            scheduleNextFrame();
            tick();
        }
        // An exit leaves a manual clock at the event that asked for it, not at the target.
        if (exitRequested_) return;
    }
    if (manual) manual->set(target);
}

double Runtime::pump() {
    double now = clock_->now();
    timers_.runDue(now);
    // With nothing to animate the frame schedule stands still; the first tick wanted again comes at once.
    if (now >= nextFrameAt_ && wantsFrames()) {
        // After a stall or a sleep, skip the missed ticks rather than running them in a burst: this tick
        // is the first of a schedule counted from now.
        scheduleNextFrame();
        if (nextFrameAt_ < now) {
            frameBase_ = nextFrameAt_ = now;
            framesSinceBase_ = 0;
            scheduleNextFrame();
        }
        tick();
    }
    return msUntilDue();
}

double Runtime::msUntilDue() const {
    double due = timers_.nextDue();
    if (wantsFrames()) due = std::min(due, nextFrameAt_);
    return std::max(0.0, due - clock_->now());
}

bool Runtime::wantsFrames() const {
    if (timers_.wantsFrames() || tweens_.activeCount() > 0 || stage_->wantsFrames()) return true;
    return std::any_of(pollers_.begin(), pollers_.end(),
                       [](const auto& p) { return !p->dead && (!p->busy || p->busy()); });
}

Handle Runtime::addPoller(std::function<void()> fn, Scope& owner, std::function<bool()> busy) {
    auto p = std::make_shared<Poller>();
    p->fn = std::move(fn);
    p->busy = std::move(busy);
    pollers_.push_back(p);
    return owner.own(p);
}

}  // namespace lullen::engine
