/*
 * Feeds presses on the scene, releases on the stage and frame ticks into the stroke rules, and
 * acts on their verdict at the release. The first arming creates the listeners; they survive a
 * disarm, during which the rules ignore what they bring, and go only with a stop.
 */
#include "game/Lullen/Strokes.h"

#include "engine/runtime/Runtime.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

void showTryAgain(Scene& scene, const std::string& caption, Point at) {
    auto t = scene.part<DisplayObject>(caption);
    if (!t) return;
    t->setVisible(true);
    t->setAlpha(1);
    t->setPosition(at.x, at.y);
    if (auto* p = t->parent()) p->raiseToTop(t.get());
    std::weak_ptr<DisplayObject> weak = t;
    scene.tweenTo(t, 1.0, {{TweenProp::Alpha, 0}, {TweenProp::Y, at.y - 100}}, [weak] {
        if (auto tt = weak.lock()) tt->setVisible(false);
    });
}

void Strokes::arm() {
    if (setup_.handPointer) scene_.setButtonMode(true);
    rules_.arm();
    // Listeners left from an earlier arming are reused; a second tick listener would count each
    // frame twice.
    if (press_.active()) return;
    press_ = scene_.addEventListener(
        events::MouseDown,
        [this](Event&) {
            // Read before the press is passed on: a second press during a stroke changes nothing
            // in the rules and must not report 0 again.
            bool started = !rules_.active();
            rules_.press();
            if (started && rules_.active() && setup_.holding) setup_.holding(0);
        },
        scene_.scope());
    release_ = scene_.onStage(events::MouseUp, [this](Event&) { released(); });
    tick_ = scene_.eachFrame([this] {
        rules_.tick();
        if (rules_.active() && setup_.holding) setup_.holding(rules_.count());
    });
}

void Strokes::disarm() {
    rules_.disarm();
    if (setup_.handPointer) scene_.setButtonMode(false);
}

void Strokes::stop() {
    disarm();
    press_.cancel();
    release_.cancel();
    tick_.cancel();
}

void Strokes::released() {
    // The rules have already ended the stroke when the callbacks run, so a callback may disarm or
    // stop without losing the verdict.
    switch (rules_.release()) {
        case StrokeRules::Result::None:
            return;
        case StrokeRules::Result::Refused:
            showTryAgain(scene_, setup_.caption, setup_.captionAt);
            if (setup_.refused) setup_.refused();
            return;
        case StrokeRules::Result::Accepted:
            if (setup_.accepted) setup_.accepted();
            return;
    }
}

}  // namespace lullen::game
