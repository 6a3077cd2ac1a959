/*
 * Turns a held press into frame steps of a target clip. start() hooks up the shield, the stage and
 * the frame tick; press() and release() switch `holding_`, which tick() checks before it steps the
 * target.
 */
#include "game/Lullen/HoldGesture.h"

#include "engine/runtime/Runtime.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

void HoldGesture::start() {
    stop();
    if (auto shield = scene_.part<DisplayObject>(setup_.shield))
        press_ = shield->addEventListener(
            events::MouseDown, [this](Event&) { press(); }, scene_.scope());
    release_ = scene_.onStage(events::MouseUp, [this](Event&) { release(); });
    tick_ = scene_.eachFrame([this] { tick(); });
}

void HoldGesture::stop() {
    if (holding_) {
        holding_ = false;
        if (auto* h = scene_.host()) h->stopCommon();
    }
    press_.cancel();
    release_.cancel();
    tick_.cancel();
}

void HoldGesture::press() {
    holding_ = true;
    if (auto* h = scene_.host(); h && !setup_.loopSound.empty()) h->commonSnd(setup_.loopSound);
    if (setup_.pressed) setup_.pressed();
}

void HoldGesture::release() {
    // A stage release with no hold under way must not stop a sound another part plays on the
    // common channel.
    if (!holding_) return;
    holding_ = false;
    if (auto* h = scene_.host()) h->stopCommon();
    if (setup_.released) setup_.released();
}

void HoldGesture::tick() {
    if (!holding_) return;
    auto target = scene_.part(setup_.target);
    if (!target) return;
    target->nextFrame();
    // With endFrame 10, the step from 9 to 10 finishes the hold.
    if (target->currentFrame() < setup_.endFrame) return;
    // stop() does not report the release, so it is reported here, before done.
    stop();
    if (setup_.released) setup_.released();
    if (setup_.done) setup_.done();
}

}  // namespace lullen::game
