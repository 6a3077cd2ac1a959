#include "game/Lullen/level12.h"
#include "game/Lullen/HandOver.h"

#include "engine/runtime/Runtime.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
// The knife's looks.
constexpr int kAtRest = 1;
constexpr int kHeld = 2;
constexpr int kHeldWhole = 3;  // held while the cheese is still whole

constexpr int kWhole = 1;     // the strip's first frame
constexpr int kLastSoft = 3;  // cuts made from frames 1 to 3 sound "dsound", later ones "cut1"
constexpr int kCut = 18;      // the strip's frame once everything is cut (17 cuts)
constexpr double kHandBelowKnife = 100;
constexpr double kKnifeBelowArrow = 10;  // the handle just under the arrow puts the blade across the cheese
constexpr Point kCaptionAt{560, 300};
constexpr double kSlideToX = 1900;  // plus the strip's own x inside the food
constexpr double kFirstStepMs = 10;
constexpr double kArmMs = 100;
constexpr double kLevelSetMs = 500;
constexpr double kHandOverMs = 800;
constexpr int kNextLevel = 4;

}  // namespace

level12::level12() : strokes_(*this, cutting()), knife_(*this, "knife_mc") {}

Strokes::Setup level12::cutting() {
    Strokes::Setup s;
    s.caption = "try_mc";
    s.captionAt = kCaptionAt;
    // A press takes the knife to the cut the arrow marks, so the slice comes off under the blade; it
    // follows the pointer again once the press ends.
    s.holding = [this](int ticks) {
        if (ticks == 0) knifeToCut();
    };
    s.refused = [this] {
        knife_.start();
        afterStroke();
    };
    s.accepted = [this] {
        knife_.start();
        cut();
        afterStroke();
    };
    return s;
}

std::optional<double> level12::stateValue(const std::string& name) const {
    if (name == "cutCnt") return strokes_.count();
    if (name == "finished") return finished_ ? 1 : 0;
    return std::nullopt;
}

std::vector<const DisplayObject*> level12::inHand() const {
    auto knife = partIfAny<DisplayObject>("knife_mc");
    if (knife && knife_.following()) return {knife.get()};
    return Scene::inHand();
}

void level12::onConstruct() {
    show("cheese_mc.ch.arrow_mc", false);
    clearDragged();
    after(kFirstStepMs, [this] { offerKnife(); });
}

void level12::offerKnife() {
    auto hand = part<DisplayObject>("hand_mc");
    auto knife = part("knife_mc");
    if (!hand || !knife) return;
    raiseToTop(hand.get());
    hand->setPosition(knife->x(), knife->y() + kHandBelowKnife);
    hand->setVisible(true);
    knife->setButtonMode(true);
    knifePress_ = knife->addEventListener(
        events::MouseDown, [this](Event&) { grab(); }, scope());
}

void level12::grab() {
    auto knife = part("knife_mc");
    if (!knife || knife->currentFrame() == kHeld) return;
    show("cheese_mc.ch.arrow_mc", true);
    show("hand_mc", false);
    raiseToTop(knife.get());
    knife->gotoAndStop(kHeld);
    knife_.start();
    after(kArmMs, [this] { arm(); });
}

void level12::arm() {
    auto knife = part("knife_mc");
    auto strip = part("cheese_mc.ch");
    if (!knife || !strip) return;
    if (strip->currentFrame() == kWhole) knife->gotoAndStop(kHeldWhole);
    knife->setVisible(true);
    strokes_.arm();  // arming again while armed changes nothing
}

void level12::knifeToCut() {
    auto knife = part<DisplayObject>("knife_mc");
    auto arrow = partIfAny<DisplayObject>("cheese_mc.ch.arrow_mc");
    if (!knife || !arrow || !arrow->visible() || !arrow->parent() || !knife->parent()) return;
    knife_.stop();
    Point at = knife->parent()->globalToLocal(arrow->parent()->localToGlobal({arrow->x(), arrow->y()}));
    knife->setPosition(at.x, at.y + kKnifeBelowArrow);
}

void level12::cut() {
    auto strip = part("cheese_mc.ch");
    if (!strip) return;
    // The sound goes by the frame before the cut: from frame 3 it is still dsound, then the strip
    // moves to 4 and the knife loses its whole-cheese look.
    if (auto* h = host()) h->playSound(strip->currentFrame() <= kLastSoft ? "dsound" : "cut1");
    strip->nextFrame();
    if (strip->currentFrame() == kLastSoft + 1)
        if (auto knife = part("knife_mc")) knife->gotoAndStop(kHeld);
}

void level12::afterStroke() {
    auto strip = part("cheese_mc.ch");
    if (!strip || strip->currentFrame() < kCut || finished_) return;
    finished_ = true;
    if (auto knife = part("knife_mc")) {
        knife->gotoAndStop(kAtRest);
        knife->setButtonMode(false);
    }
    // Strokes and presses end before the slide, so the leaving food takes no more cuts and the
    // knife is not grabbed again.
    strokes_.stop();
    knifePress_.cancel();
    slideOut();
}

void level12::slideOut() {
    auto food = part<DisplayObject>("cheese_mc");
    auto strip = part<DisplayObject>("cheese_mc.ch");
    if (!food || !strip) return;
    tweenTo(food, 1.0, {{TweenProp::X, kSlideToX + strip->x()}}, [this] {
        show("knife_mc", false);
        after(kLevelSetMs, [this] { handOver(*this, kNextLevel, kHandOverMs); });
    });
}

}  // namespace lullen::game
