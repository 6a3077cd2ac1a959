/*
 * Pours an item over a target when the device is tilted. start() listens to the accelerometer;
 * reading() begins a 1 s rotation whose end calls doPour(), and tilting back in that time reverses
 * it. tilted_ makes each change run once per crossing, not on every reading.
 */
#include "game/Lullen/TiltPour.h"

#include "engine/runtime/Runtime.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

void TiltPour::start(std::shared_ptr<DisplayObject> item, std::shared_ptr<MovieClip> target, Steps steps) {
    item_ = item;
    target_ = target;
    steps_ = std::move(steps);
    tilted_ = false;
    auto& accel = scene_.runtime()->accelerometer();
    // Without an accelerometer the pour happens at once, inside start(), so steps_ is filled
    // before this.
    if (!accel.isSupported()) {
        if (steps_.hideHint) steps_.hideHint();
        doPour();
        return;
    }
    if (steps_.showHint) steps_.showHint();
    listening_.cancel();
    listening_ = accel.addEventListener(
        events::AccelerometerUpdate, [this](Event& e) { reading(static_cast<AccelerometerEvent&>(e).accelerationX); },
        scene_.scope());
}

void TiltPour::stop() {
    listening_.cancel();
    tilted_ = false;
}

void TiltPour::reading(double x) {
    auto item = item_.lock();
    auto target = target_.lock();
    if (!item || !target) return;
    // Tilting starts between 0.3 and 0.7, but once tilted only a reading below 0.3 turns back: 0.5
    // tilts, 0.8 changes nothing, 0.2 returns.
    if (x > 0.3 && x < 0.7 && !tilted_) {
        tilted_ = true;
        rememberedFrame_ = target->currentFrame();
        if (steps_.hideHint) steps_.hideHint();
        scene_.tweenTo(item, 1.0, {{TweenProp::Rotation, -60}}, [this] { doPour(); });
    } else if (x < 0.3 && tilted_) {
        tilted_ = false;
        item->setVisible(true);
        if (auto* p = item->parent()) p->raiseToTop(item.get());
        // A new rotation tween replaces the tilt's, so a pour that has not happened yet never does.
        scene_.tweenTo(item, 1.0, {{TweenProp::Rotation, 0}});
        if (steps_.showHint) steps_.showHint();
        target->gotoAndStop(rememberedFrame_);
    }
}

void TiltPour::doPour() {
    // Readings end here, so tilting back after the pour cannot bring the item back or rewind the
    // target.
    listening_.cancel();
    auto item = item_.lock();
    auto target = target_.lock();
    if (item) item->setVisible(false);
    if (target) {
        if (auto* p = target->parent()) p->raiseToTop(target.get());
        // On from the current frame: the next one is entered on the next tick.
        target->play();
    }
    if (steps_.pour) steps_.pour();
}

}  // namespace lullen::game
