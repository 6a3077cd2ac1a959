/*
 * Drives a drink-mixing sequence from the frames of the bowl clip. twenf1 shows the hand and arms
 * a single press, mixerPressed picks what follows from the frame bowl stands on, and the timelines
 * call twenf1 or tweenfun when a stretch has played. Between frames 21 and 52 the mixing_ hold
 * gesture is in charge. tweenfun closes the other steps: str_ tells it which item to fade and what
 * to offer next, while the frame of the glass, bowl1, decides whether the level is over.
 */
#include "game/Lullen/level4.h"
#include "game/Lullen/HandOver.h"

#include "engine/runtime/Runtime.h"
#include "game/Lullen/HintPanel.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
// The mixer's stages (frames of `bowl`).
constexpr int kClosed = 1;
constexpr int kFilled = 21;  // both items in: the press starts the mixing
constexpr int kMixed = 52;   // the end of the held frames
// Where the guide hand points to prompt the mixer, by its frame.
constexpr Point kAtLid{628, 225};
constexpr Point kAtButton{374, 577};
constexpr Point kGlassSlidesTo{169, 638};
constexpr int kGlassFull = 30;
constexpr double kHandAboveItem = 100;
constexpr double kHandAboveMixer = 120;
constexpr double kHandAboveGlass = 80;
constexpr int kJug = 3;
constexpr int kHoldHintFrame = 2;  // the action hint panel's frame while the mixer is held
constexpr double kFirstStepMs = 500;
constexpr double kAfterPressMs = 500;
constexpr double kShieldMs = 100;
constexpr double kFadeSeconds = 0.5;
constexpr int kNextLevel = 5;
constexpr double kHandOverMs = 1000;
}  // namespace

level4::level4()
    : mixing_(*this, [this] {
          HoldGesture::Setup s;
          s.shield = "stop_mc";
          s.loopSound = "mixer1";
          s.target = "bowl";
          s.endFrame = kMixed;
          s.pressed = [this] {
              mixVar_ = true;
              if (auto b = part("bt")) b->gotoAndStop(2);
          };
          s.released = [this] {
              mixVar_ = false;
              if (auto b = part("bt")) b->gotoAndStop(1);
          };
          s.done = [this] { mixingDone(); };
          return s;
      }()) {
    for (int n = 1; n <= 3; ++n) {
        Item::Setup s;
        s.path = "item" + std::to_string(n);
        s.handAbove = kHandAboveItem;
        s.glow = true;
        s.pickUpSound = "click";
        s.shadow = n < kJug ? "shadowobj" : "";
        // The position is read from bowl on each call instead of being fixed in the constructor;
        // without a bowl it falls back to a default Point.
        s.aim = [this] {
            auto b = part<DisplayObject>("bowl");
            return b ? Point{b->x(), b->y()} : Point{};
        };
        s.miss = Item::Miss::StayOnPointer;  // a missed drop stays on the pointer in this scene
        s.pressed = [this, n] { str_ = n; };
        items_[n - 1] = std::make_unique<Item>(*this, std::move(s));
    }
    // The mixer is judged before the glass, so an item over both goes into the mixer.
    for (int n = 1; n < kJug; ++n) item(n).onDrop("bowl.bowlhit", [this, n] { intoMixer(n); });
    item(2).onDrop("bowl1", [this] { intoGlass(2); });
    item(kJug).onDrop("bowl1", [this] { intoGlass(kJug); });
}

std::optional<double> level4::stateValue(const std::string& name) const {
    if (name == "nxtVar") return nxtVar_;
    if (name == "str") return str_;
    if (name == "mixVar") return mixVar_ ? 1 : 0;
    return std::nullopt;
}

void level4::onConstruct() {
    show("stop_mc", false);
    clearDragged();
    after(kFirstStepMs, [this] { twenf1(); });
}

// Arms bowl for one press that runs onPress. The mixer prompts and the pouring prompt both come
// through here, so they share mixerPress_ and at most one of them is armed.
void level4::acceptMixerPress(std::function<void()> onPress) {
    auto bowl = part("bowl");
    if (!bowl) return;
    bowl->setButtonMode(true);
    // Drops a listener left over from an earlier prompt; otherwise one press could run two
    // actions.
    mixerPress_.cancel();
    mixerPress_ = bowl->addEventListener(
        events::MouseDown,
        [this, onPress = std::move(onPress)](Event&) {
            mixerPress_.cancel();
            if (auto b = part("bowl")) b->setButtonMode(false);
            onPress();
        },
        scope());
}

void level4::twenf1() {
    auto hand = part<DisplayObject>("hand_mc");
    auto bowl = part("bowl");
    if (!hand || !bowl) return;
    hand->setVisible(true);
    raiseToTop(hand.get());
    // Frame 21 is the one stage where the button is wanted; at frames 1 and 52 the hand points at
    // the lid.
    Point at = bowl->currentFrame() == kFilled ? kAtButton : kAtLid;
    // The press that follows plays bowl on to a tweenfun call, which must take its item 2 branch,
    // so str_ is set for it here.
    if (bowl->currentFrame() == kMixed) str_ = 2;
    hand->setPosition(at.x, at.y);
    acceptMixerPress([this] { mixerPressed(); });
}

void level4::mixerPressed() {
    auto bowl = part("bowl");
    if (!bowl) return;
    // Both frame tests must come before gotoAndPlay below, which moves bowl off the tested frame.
    // Frame 1 leads to the offer of item 1 and frame 21 to the mixing, each after 500 ms. Frame 52
    // matches neither: bowl just plays on until its timeline calls tweenfun.
    if (bowl->currentFrame() == kClosed) after(kAfterPressMs, [this] { item(1).offer(); });
    if (bowl->currentFrame() == kFilled) after(kAfterPressMs, [this] { startMixing(); });
    show("hand_mc", false);
    if (auto* h = host()) h->playSound("click");
    bowl->gotoAndPlay(bowl->currentFrame() + 1);
}

void level4::startMixing() {
    if (auto* h = host()) showHint(h->dis_screen(), kHoldHintFrame);
    after(kShieldMs, [this] {
        if (auto* h = host()) h->setDocumentButtonMode(true);
        if (auto s = part<DisplayObject>("stop_mc")) {
            s->setVisible(true);
            raiseToTop(s.get());
        }
        mixing_.start();
    });
}

// Undoes what startMixing and the pressed callback set up: the hint, the document's button mode,
// the stop_mc shield and bt's frame. mixVar_ and bt are reset here too, so the result doesn't
// depend on the released callback having run.
void level4::mixingDone() {
    mixVar_ = false;
    if (auto* h = host()) {
        // Puts the panel back on frame 1, so the hold hint isn't still showing when the panel is
        // next used.
        if (auto* d = h->dis_screen()) d->gotoAndStop(1);
        hideHint(h->dis_screen());
        h->setDocumentButtonMode(false);
        h->stopCommon();
    }
    show("stop_mc", false);
    if (auto b = part("bt")) b->gotoAndStop(1);
}

void level4::intoMixer(int n) {
    if (auto it = item(n).clip()) it->setVisible(false);
    if (auto bowl = part("bowl")) bowl->play();  // item 1 plays frames 2 to 11, item 2 frames 11 to 21
}

void level4::intoGlass(int n) {
    if (auto* h = host()) hideHint(h->dis_screen());
    if (auto it = item(n).clip()) it->setVisible(false);
    if (auto glass = part("bowl1")) glass->play();
}

// Keeps stop_mc up for the length of the fade and takes it down before calling then, so whatever
// then offers isn't left under it. Without a clip it returns at once and then isn't called.
void level4::fadeOut(int n, std::function<void()> then) {
    auto it = item(n).clip();
    if (!it) return;
    show("stop_mc", true);
    tweenTo(it, kFadeSeconds, {{TweenProp::Alpha, 0}}, [this, then = std::move(then)] {
        show("stop_mc", false);
        then();
    });
}

// Called at the end of three different steps, told apart by str_: 1 fades item 1 and offers item
// 2, 2 fades item 2 and prompts the pouring, and 3 matches neither branch and is left to the test
// for a full glass.
void level4::tweenfun() {
    auto* h = host();
    if (h) hideHint(h->dis_screen());
    clearDragged();
    if (auto bowl = part("bowl")) bowl->stop();
    if (str_ == 1) {
        fadeOut(1, [this] {
            if (auto it = item(1).clip()) it->setVisible(false);
            nxtVar_ = 2;
            item(2).offer();
        });
    } else if (str_ == 2) {
        fadeOut(2, [this] {
            // The slide of the glass isn't waited for: the pouring prompt goes up while it is
            // still moving.
            if (auto glass = part<DisplayObject>("bowl1"))
                tweenTo(glass, kFadeSeconds, {{TweenProp::X, kGlassSlidesTo.x}, {TweenProp::Y, kGlassSlidesTo.y}});
            if (auto it = item(2).clip()) it->setVisible(false);
            offerPour();
        });
    }
    auto glass = part("bowl1");
    bool full = glass && glass->currentFrame() == kGlassFull;
    // At the end of item 1's step this takes nxtVar_ from 1 to 2. The fade's callback then assigns
    // 2 instead of adding one, so the two don't add up to 3.
    if (!full) ++nxtVar_;
    if (auto hand = part<DisplayObject>("hand_mc")) raiseToTop(hand.get());
    if (h) hideHint(h->dis_screen());
    if (!full || !h) return;
    h->blastFun();
    handOver(*this, kNextLevel, kHandOverMs);
}

void level4::offerPour() {
    auto hand = part<DisplayObject>("hand_mc");
    auto bowl = part("bowl");
    if (hand && bowl) pointHandAt(*hand, *bowl, kHandAboveMixer);
    acceptMixerPress([this] { pour(); });
}

void level4::pour() {
    // With str_ at 3, the tweenfun call at the end of the glass's animation skips both fades.
    str_ = kJug;
    auto hand = part<DisplayObject>("hand_mc");
    auto glass = part<DisplayObject>("bowl1");
    if (hand && glass) pointHandAt(*hand, *glass, kHandAboveGlass);
    show("bowl", false);
    item(kJug).pickUp();
}

}  // namespace lullen::game
