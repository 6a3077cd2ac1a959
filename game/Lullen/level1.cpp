#include "game/Lullen/level1.h"
#include "game/Lullen/HandOver.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "game/Lullen/HintPanel.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr Point kTryAgainAt{561, 328};
constexpr Point kPictureHandAtMother{273, 171};
constexpr Point kSwitchHand{584, 658};
constexpr Point kCupSlidesTo{1020, 637};
constexpr int kCountdownFrom = 5;
// The hold cue's states besides a press under way (its ticks).
constexpr int kCueHidden = -2;
constexpr int kCueWaiting = -1;
constexpr int kRingFull = 5;  // the ring's frame once the press is long enough
constexpr int kDrinkingFrom = 13;
constexpr int kNextLevel = 2;
constexpr double kHandOverMs = 3000;
constexpr double kFirstOfferMs = 1000;      // the first arrow, once the room has come up
constexpr double kAppleOfferMs = 1500;      // the apple, a while after the room comes back
constexpr double kKitchenStartMs = 1000;    // the third room's first step, after its arrow is pressed
constexpr double kStrokesArmMs = 1000;      // strokes are taken a second after the holds' room comes up
constexpr double kCountdownTickMs = 1000;   // one second of the countdown
constexpr double kScreenFunMs = 1500;       // the curtain pass, after the star burst
constexpr double kBackToRoomMs = 2000;      // back to the first room once the holds are done
constexpr double kStageItemOfferMs = 1000;  // the next item, once the switch has been pressed
}  // namespace

level1::level1() : strokes_(*this, {}) {
    addFrameScript(1, [this] { frameBg1(); });
    addFrameScript(2, [this] { frameBg2(); });
    addFrameScript(3, [this] { frameBg3(); });

    // The holds: a stroke too short is refused with the caption, a long one moves the mother on.
    auto& strokes = strokes_.setup();
    strokes.captionAt = kTryAgainAt;
    strokes.handPointer = true;
    strokes.holding = [this](int ticks) { holdCue(ticks); };
    strokes.refused = [this] {
        if (auto* h = host()) h->playSound("btpress");
        holdCue(kCueWaiting);
        afterStroke();
    };
    strokes.accepted = [this] {
        if (auto* h = host()) h->playSound("dsound");
        if (auto mom = part("mom")) mom->nextFrame();
        show("mom.arrow_mc1", false);
        holdCue(kCueHidden);
        afterStroke();
    };

    // The picture's items: the plate gives its apple, the drink is taken itself. A release away from
    // the mother keeps them on the pointer.
    for (int n = 1; n <= 2; ++n) {
        Item::Setup s;
        s.path = "baseImage.item" + std::to_string(n);
        s.hand = "baseImage.hand_mc";
        s.handAbove = 50;
        s.aim = Item::at(kPictureHandAtMother);
        s.miss = Item::Miss::StayOnPointer;
        s.pressed = [this, n] { str_ = n; };
        if (n == 1) {
            s.dragInstead = "apple";
            s.pickedUp = [this] { show("baseImage.item1.it", false); };
        } else {
            s.shadow = "sh";
        }
        pictureItems_[n - 1] = std::make_unique<Item>(*this, std::move(s));
        pictureItem(n).onDrop("baseImage.mom.hit", [this, n] { n == 1 ? appleEaten() : drinkGiven(); });
    }

    // The kitchen's items go into the pot or the cup; a missed drop flies home.
    for (int n = 1; n <= 2; ++n) {
        Item::Setup s;
        s.path = "item" + std::to_string(n);
        s.handAbove = 100;
        s.shadow = "shadow" + std::to_string(n);
        s.aim = [this] {
            auto v = vesselFor();
            return v ? Point{v->x(), v->y() - 120} : Point{};
        };
        s.pressed = [this, n] { str_ = n; };
        s.missedHome = [this] { offerStageItem(); };
        stageItems_[n - 1] = std::make_unique<Item>(*this, std::move(s));
        // Either vessel's hit area takes either item: the jug always pours into the pot, the honey
        // always fills the cup.
        stageItem(n).onDrop("bowl.bowlhit", [this] { intoVessel(); }).onDrop("bowl1.bowlhit", [this] { intoVessel(); });
    }
}

void level1::onConstruct() {
    show("stop_mc", true);
    show("hit1", false);
    show("arrow_mc", false);
    clearDragged();
    after(kFirstOfferMs, [this] { offerArrow("bg2"); });
}

std::optional<double> level1::stateValue(const std::string& name) const {
    if (name == "nxtVar") return nxtVar_;
    if (name == "nxtVar1") return nxtVar1_;
    if (name == "mycount") return mycount_;
    if (name == "tcount") return tcount_;
    if (name == "myvar1") return myvar1_ ? 1 : 0;
    if (name == "cutCnt") return strokes_.count();
    return std::nullopt;
}

// --- "bg1": the picture with the mother -------------------------------------------------------

void level1::frameBg1() {
    stop();
    show("stop_mc", false);
    show("baseImage.item2", false);
    // The apple has been eaten: the plate stays empty on the later visits.
    if (nxtVar_ == 2) show("baseImage.item1.it", false);
    zoom_.setUp("baseImage", "hit1", "pback_btn", "stop_mc");
    show("arrow_mc", false);
    if (myvar1_) {
        // Third visit: the drink is ready.
        show("baseImage.item2", true);
        pictureItem(2).offer();
    } else if (mycount_ == 3 && nxtVar_ == 1) {
        // Second visit, after the holds: the apple.
        after(kAppleOfferMs, [this] { pictureItem(1).offer(); });
    }
}

void level1::offerArrow(const std::string& to) {
    std::string name = to == "bg1" ? "arrow_mc1" : "arrow_mc";
    auto arrow = part(name);
    if (!arrow) return;
    arrow->setVisible(true);
    offerItem(
        *arrow,
        [this, to, name] {
            auto a = part(name);
            if (!a || !a->visible()) return;
            if (to == "bg1") {
                for (const char* n : {"item1", "item2"}) show(n, false);
            }
            if (auto* h = host()) h->playSound("btpress");
            a->setVisible(false);
            withdrawItem(*a);
            gotoAndStop(to);
            if (to == "bg3") after(kKitchenStartMs, [this] { nextstartfun1(); });
        },
        false);
}

void level1::appleEaten() {
    if (auto d = dragged()) d->setVisible(false);
    if (auto* h = host()) h->playSound("apeat");
    nxtVar_ = 2;
    if (auto mom = part("baseImage.mom")) mom->gotoAndStop(2);
    clearDragged();
}

void level1::drinkGiven() {
    if (auto d = dragged()) d->setVisible(false);
    if (auto mom = part("baseImage.mom")) mom->gotoAndPlay(kDrinkingFrom);
}

void level1::nextstartfun() { offerArrow("bg3"); }

void level1::tweenfun() {
    tilt_.stop();
    auto mom = part<DisplayObject>("baseImage.mom");
    if (!mom) return;
    pictureItem(2).bringBack({mom->x() + 100, mom->y() - 150}, [this] { handOver(*this, kNextLevel, kHandOverMs); });
}

// --- "bg2": the holds ----------------------------------------------------------------------------

void level1::frameBg2() {
    stop();
    for (const char* n : {"timemc", "stop_mc", "mom.arrow_mc1"}) show(n, false);
    holdCue(kCueHidden);
    after(kStrokesArmMs, [this] { armStrokes(); });
}

void level1::armStrokes() {
    show("mom.arrow_mc1", true);
    holdCue(kCueWaiting);
    strokes_.arm();
}

void level1::holdCue(int ticks) {
    auto cue = partIfAny<DisplayObject>("hold_mc");
    if (!cue) return;
    cue->setVisible(ticks != kCueHidden);
    if (ticks == kCueHidden) return;
    // Waiting, the hand shows the press; under a press, the ring fills a quarter a tick.
    if (auto hand = part("hold_mc.hand")) {
        hand->setVisible(ticks == kCueWaiting);
        if (ticks == kCueWaiting) hand->gotoAndPlay(1);
    }
    if (auto ring = part("hold_mc.ring")) ring->gotoAndStop(ticks < 0 ? 1 : std::min(ticks + 1, kRingFull));
}

void level1::afterStroke() {
    auto mom = part("mom");
    if (!mom) return;
    int f = mom->currentFrame();
    if ((f == 2 && mycount_ == 0) || (f == 3 && mycount_ == 1) || (f == 4 && mycount_ == 2)) {
        strokes_.disarm();
        ++mycount_;
        tcount_ = kCountdownFrom;
        sid_ = every(kCountdownTickMs, [this] { countdownTick(); });
    }
}

void level1::countdownTick() {
    auto* h = host();
    show("timemc", true);
    --tcount_;
    setText("timemc.time_txt", std::to_string(tcount_));
    if (h) h->playSound("alarm");
    if (tcount_ > 0) return;
    if (h) h->stopSound();
    show("timemc", false);
    sid_.cancel();
    auto mom = part("mom");
    if (mom && mom->currentFrame() == 4) {
        mom->gotoAndStop(5);
        if (h) h->blastFun();
        after(kScreenFunMs, [this] {
            if (auto* hh = host()) hh->screenFun();
        });
        after(kBackToRoomMs, [this] {
            strokes_.stop();
            gotoAndStop("bg1");
        });
    } else {
        armStrokes();
    }
}

// --- "bg3": the drink ----------------------------------------------------------------------------

void level1::frameBg3() {
    stop();
    show("arrow_mc1", false);
    offerArrow("bg1");
    show("arrow_mc1", false);
}

void level1::nextstartfun1() {
    myvar1_ = true;
    auto sw = part("bt_mc");
    auto hand = part<DisplayObject>("hand_mc");
    if (!sw) return;
    if (sw->currentFrame() == 2)
        if (auto cup = part<DisplayObject>("bowl1"))
            tweenTo(cup, 1.0, {{TweenProp::X, kCupSlidesTo.x}, {TweenProp::Y, kCupSlidesTo.y}});
    if (hand) {
        hand->setVisible(true);
        raiseToTop(hand.get());
        hand->setPosition(kSwitchHand.x, kSwitchHand.y);
    }
    offerItem(
        *sw,
        [this] {
            auto sw = part("bt_mc");
            if (!sw) return;
            if (auto* h = host()) h->playSound("btpress");
            show("hand_mc", false);
            withdrawItem(*sw);
            if (sw->currentFrame() == 2) {
                show("bowl", false);
                sw->gotoAndStop(1);
            } else {
                sw->gotoAndStop(2);
            }
            after(kStageItemOfferMs, [this] { offerStageItem(); });
        },
        false);
}

// Frame 1 of the switch stands for the cup and other frames for the pot; a missing switch also
// gives the pot. Callers have to expect null when the vessel is not there.
std::shared_ptr<MovieClip> level1::vesselFor() const {
    auto sw = part("bt_mc");
    return part(sw && sw->currentFrame() == 1 ? "bowl1" : "bowl");
}

// nxtVar1_ reaches 3 after the honey; the range check then offers nothing and keeps the index
// inside stageItems_.
void level1::offerStageItem() {
    if (nxtVar1_ >= 1 && nxtVar1_ <= 2) stageItem(nxtVar1_).offer();
}

void level1::intoVessel() {
    auto it = stageItem(str_).clip();
    auto* h = host();
    if (!it) return;
    if (h) showHint(h->dis_screen(), 1);
    if (str_ == 2) {
        it->setVisible(false);
        if (h) hideHint(h->dis_screen());
        if (auto cup = part("bowl1")) cup->gotoAndPlay(cup->currentFrame() + 1);
        return;
    }
    // The jug waits over the pot for the tilt that pours it.
    auto pot = part("bowl");
    if (pot) it->setPosition(pot->x() + 50, pot->y() - 100);
    TiltPour::Steps steps;
    steps.showHint = [this] {
        if (auto* hh = host()) showHint(hh->dis_screen(), 1);
    };
    steps.hideHint = [this] {
        if (auto* hh = host()) hideHint(hh->dis_screen());
    };
    if (h) showHint(h->dis_screen(), 1);
    tilt_.start(it, pot, steps);
}

void level1::tweenfun2() {
    tilt_.stop();
    auto vessel = vesselFor();
    if (!vessel || str_ < 1 || str_ > 2) return;
    stageItem(str_).bringBack({vessel->x() + 120, vessel->y() - 80}, [this] {
        ++nxtVar1_;
        if (auto hand = part<DisplayObject>("hand_mc")) raiseToTop(hand.get());
        if (auto* h = host()) hideHint(h->dis_screen());
        auto sw = part("bt_mc");
        if (sw && sw->currentFrame() == 1) show("arrow_mc1", true);
    });
}

}  // namespace lullen::game
