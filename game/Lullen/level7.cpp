#include "game/Lullen/level7.h"

#include <string>

#include "game/Lullen/HandOver.h"
#include "game/Lullen/Pop.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr int kObjects = 7;
constexpr int kLooks = 4;
constexpr double kSlideInMs = 500;
constexpr double kPanelInY = 688;
constexpr double kPanelOutY = 967;
constexpr double kDoneInY = 688;  // beside the panel, left of the settings gear
constexpr double kDoneOutX = 1800;
constexpr int kNextLevel = 8;
// Longer than the one-second slides that done() starts.
constexpr double kHandOverMs = 1500;
}  // namespace

std::optional<double> level7::stateValue(const std::string& name) const {
    if (name == "chosen") return chosen_;
    return std::nullopt;
}

void level7::onConstruct() {
    stop();
    show("toys_mc", false);
    after(kSlideInMs, [this] { slideIn(); });
}

void level7::slideIn() {
    if (auto panel = part<DisplayObject>("panel")) {
        tweenTo(panel, 1.0, {{TweenProp::Y, kPanelInY}}, [this] {
            for (int n = 1; n <= kObjects; ++n) {
                auto button = part<Sprite>("panel.c" + std::to_string(n));
                if (!button) continue;
                button->setButtonMode(true);
                button->addEventListener(
                    events::MouseDown, [this, n](Event&) { pressButton(n); }, scope());
            }
        });
    }
    // The done button takes presses from now on, wherever it is; it comes into view with the first
    // choice.
    if (auto d = part<Sprite>("done_btn")) {
        d->setButtonMode(true);
        donePress_ = d->addEventListener(
            events::MouseDown, [this](Event&) { done(); }, scope());
    }
}

void level7::pressButton(int n) {
    chosen_ = n;
    if (auto* h = host()) h->playSound("btpress");
    auto indicator = part("panel.c" + std::to_string(n) + ".c");
    auto object = part("c" + std::to_string(n));
    if (!indicator || !object) return;
    if (indicator->currentFrame() != kLooks) {
        object->gotoAndStop(object->currentFrame() + 1);
        indicator->gotoAndStop(indicator->currentFrame() + 1);
    } else {
        object->gotoAndStop(1);
        indicator->gotoAndStop(1);
    }
    pop(*this, object);
    // Up from below the stage: the button never passes under the settings gear.
    if (auto d = part<DisplayObject>("done_btn")) tweenTo(d, 1.0, {{TweenProp::Y, kDoneInY}});
}

void level7::done() {
    donePress_.cancel();  // one hand-over: a second press would replace the next level again
    if (auto toys = part("toys_mc")) {
        toys->setVisible(true);
        toys->gotoAndStop(2);
    }
    if (auto d = part<DisplayObject>("done_btn")) tweenTo(d, 1.0, {{TweenProp::X, kDoneOutX}});
    if (auto panel = part<DisplayObject>("panel")) tweenTo(panel, 1.0, {{TweenProp::Y, kPanelOutY}});
    if (auto* h = host()) h->blastFun();
    handOver(*this, kNextLevel, kHandOverMs);
}

}  // namespace lullen::game
