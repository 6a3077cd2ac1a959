/*
 * Runs one drag-and-drop round. A release over the target's `hit` child hides the item and plays
 * the target's "take" frames, whose frame 20 calls tweenfun() to count the drop and send the item
 * home. A release elsewhere sends it home at once.
 */
#include "game/demo/DemoScene.h"

#include <cstdio>

#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "platform/log/Log.h"

namespace lullen::game {

using namespace lullen::engine;

DemoTarget::DemoTarget() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(20, [this] {
        stop();
        if (auto* scene = dynamic_cast<DemoScene*>(parent())) scene->tweenfun();
    });
}

void DemoScene::onConstruct() {
    stop();
    item_ = child<MovieClip>("item1");
    target_ = child<MovieClip>("target");
    if (!item_ || !target_) {
        platform::logPrintf("[demo] the scene misses item1 or target\n");
        // Leaves before the press listener is added, so the handlers never meet a null item or
        // target.
        return;
    }
    item_->stop();
    // The placed position is the home that both tweens return to.
    homeX_ = item_->x();
    homeY_ = item_->y();
    item_->addEventListener(
        events::MouseDown, [this](Event&) { itemPress(); }, scope());
    showCount();
}

void DemoScene::itemPress() {
    // A second press during a drag would add another release listener.
    if (dragging_) return;
    dragging_ = true;
    raiseToTop(item_.get());
    item_->startDrag(true);
    releaseListener_ = item_->addEventListener(
        events::MouseUp, [this](Event&) { itemRelease(); }, scope());
}

void DemoScene::itemRelease() {
    releaseListener_.cancel();
    item_->stopDrag();
    dragging_ = false;
    auto hit = target_->getChildByName("hit");
    if (hit && item_->hitTestObject(*hit)) {
        item_->setVisible(false);
        target_->gotoAndPlay("take");
        return;
    }
    runtime()->tweens().to(item_, 1.0, {{TweenProp::X, homeX_}, {TweenProp::Y, homeY_}}, nullptr, Ease::EaseOut,
                           scope());
}

void DemoScene::tweenfun() {
    ++drops_;
    showCount();
    item_->gotoAndStop(2);
    // Reappears 80 units above the target's origin, then flies home showing frame 2 until the
    // tween ends.
    item_->setPosition(target_->x(), target_->y() - 80);
    item_->setVisible(true);
    runtime()->tweens().to(
        item_, 1.0, {{TweenProp::X, homeX_}, {TweenProp::Y, homeY_}}, [this] { item_->gotoAndStop(1); }, Ease::EaseOut,
        scope());
}

void DemoScene::showCount() {
    if (auto t = child<TextField>("txt"))
        t->setText(drops_ == 0 ? "Put the apple in the bowl" : "Yum! x" + std::to_string(drops_));
}

}  // namespace lullen::game
