/*
 * Runs a chain of five items in which finishing one offers the next. nxtVar_ is the item on offer
 * and str_ the one last pressed, which the callbacks use to know what to send home. Item 1 works
 * through the rub_ gesture, items 2 and 3 play a stretch of the mom clip that ends in tweenfun,
 * and items 4 and 5 share the moves_ gesture, which ends in movesDone. These routes meet in
 * repeatfun1, which advances nxtVar_ and makes the next offer.
 */
#include "game/Lullen/level2.h"
#include "game/Lullen/HandOver.h"

#include "engine/runtime/Runtime.h"
#include "game/Lullen/HintPanel.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr Point kMotherPoint{305, 370};  // where the hand points for the tap and items 1, 4 and 5
constexpr Point kItem2Point{104, 429};
constexpr Point kItem3Point{154, 171};
constexpr Point kBesideMother{645, 417};  // where items 2 and 3 come back from
constexpr int kMeterFull = 59;
constexpr int kItem4Done = 204;
constexpr int kItem5Done = 260;
constexpr int kNextLevel = 3;
constexpr double kHandOverMs = 2000;
constexpr double kFirstOfferMs = 1000;  // the tap is offered once the room has come up
constexpr double kItem1OfferMs = 1000;  // the first item, once she has turned after the tap

RubGesture::Setup rubOverMother() {
    RubGesture::Setup s;
    s.overlapOf = "item1";
    s.overlapWith = "mom.hit1";
    s.stepped = {"loader_mc"};
    s.shownOnStep = {"loader_mc"};
    s.endClip = "loader_mc";
    s.endFrame = kMeterFull;
    s.hintFrame = 6;
    return s;
}
}  // namespace

level2::level2() : rub_(*this, rubOverMother()), moves_(*this, {}) {
    addFrameScript(1, [this] {
        stop();
        show("loader_mc", false);
    });
    for (int n = 1; n <= 5; ++n) {
        Item::Setup s;
        s.path = "item" + std::to_string(n);
        s.handAbove = 40;
        s.glow = true;
        s.pickUpSound = "btpress";
        s.aim = Item::at(n == 2 ? kItem2Point : n == 3 ? kItem3Point : kMotherPoint);
        s.dropped = n != 1;  // item 1 stays on the pointer until it has been rubbed enough
        s.pressed = [this, n] { str_ = n; };
        if (n == 1)
            s.pickedUp = [this] {
                rub_.reset();
                rub_.start();
            };
        items_[n - 1] = std::make_unique<Item>(*this, std::move(s));
        if (n > 1) item(n).onDrop("mom.hit1", [this, n] { dropOnMother(n); });
    }
    rub_.setup().step = [this] {
        // Starts the clip from rest; a step that finds it past frame 1 leaves it alone, so later
        // steps don't restart the animation.
        if (auto it = item(1).clip(); it && it->currentFrame() == 1) it->gotoAndPlay(2);
    };
    rub_.setup().done = [this] {
        hideHand();
        if (auto* h = host()) h->blastFun();
        show("loader_mc", false);
        if (auto mom = part("mom")) mom->nextFrame();
        item(1).flyHome([this] { repeatfun1(); });
    };
    moves_.setup().endClip = "mom";
    moves_.setup().done = [this] { movesDone(); };
}

std::optional<double> level2::stateValue(const std::string& name) const {
    if (name == "nxtVar") return nxtVar_;
    if (name == "str") return str_;
    // Reports the gesture that belongs to the pressed item; before the first press str_ is 0 and
    // this reads moves_.
    if (name == "cutCnt") return (str_ == 1 ? rub_ : moves_).moves();
    return std::nullopt;
}

void level2::onConstruct() {
    show("stop_mc", false);
    clearDragged();
    after(kFirstOfferMs, [this] { offerTap(); });
}

void level2::hideHand() { show("hand_mc", false); }

void level2::offerTap() {
    auto hand = part<DisplayObject>("hand_mc");
    auto mom = part("mom");
    if (!hand || !mom) return;
    hand->setVisible(true);
    raiseToTop(hand.get());
    hand->setPosition(kMotherPoint.x, kMotherPoint.y);
    mom->setButtonMode(true);
    tap_ = onPressOn("mom.hit1", [this] {
        // One press is enough: if the listener stayed, a second press would send her back to frame
        // 2 and offer item 1 again.
        tap_.cancel();
        auto mom = part("mom");
        if (!mom) return;
        mom->setButtonMode(false);
        if (auto* h = host()) h->playSound("btpress");
        hideHand();
        mom->gotoAndStop(2);
        after(kItem1OfferMs, [this] { item(1).offer(); });
    });
}

void level2::dropOnMother(int n) {
    auto mom = part("mom");
    auto it = item(n).clip();
    if (!mom || !it) return;
    it->setVisible(false);
    if (n == 2 || n == 3) {
        if (auto* h = host()) h->playSound("dsound");
        // She goes on from the frame she rests on, so items 2 and 3 share this line without frame
        // numbers of their own.
        mom->gotoAndPlay(mom->currentFrame() + 1);
        return;
    }
    // Items 4 and 5: the pointer's moves step her (and the monitor with item 5).
    if (n == 5)
        if (auto tv = part("tv")) tv->gotoAndStop(2);
    mom->nextFrame();
    // Both items reuse moves_, so its setup is rewritten for the current one and the gesture reset
    // before it starts. Item 4 steps mom alone to frame 204; item 5 steps tv and mom together to
    // 260.
    auto& s = moves_.setup();
    s.hintFrame = n == 4 ? 4 : 5;
    s.stepped = n == 5 ? std::vector<std::string>{"tv", "mom"} : std::vector<std::string>{"mom"};
    s.endFrame = n == 4 ? kItem4Done : kItem5Done;
    moves_.reset();
    moves_.start();
}

void level2::movesDone() {
    auto* h = host();
    auto mom = part("mom");
    if (!mom) return;
    // Has to be read before nextFrame below, which moves her off the frame being tested. Item 4
    // ends at 204 and fails the test; item 5 ends at 260 and asks for the hand-over.
    if (mom->currentFrame() == kItem5Done && h) handOver(*this, kNextLevel, kHandOverMs);
    hideHand();
    show("loader_mc", false);
    if (auto it = item(str_).clip()) it->setVisible(true);
    if (h) h->blastFun();
    mom->nextFrame();
    item(str_).flyHome([this] { repeatfun1(); });
}

void level2::tweenfun() {
    if (auto* h = host()) hideHint(h->dis_screen1());
    // str_ is 0 until the first press, and item(0) would index before the start of items_.
    if (str_ < 1 || str_ > 5) return;
    item(str_).bringBack(kBesideMother, [this] { repeatfun1(); });
}

void level2::repeatfun1() {
    clearDragged();
    ++nxtVar_;
    if (auto hand = part<DisplayObject>("hand_mc")) raiseToTop(hand.get());
    // After item 5 nxtVar_ becomes 6 and the chain ends here; item(6) would be out of range.
    if (nxtVar_ <= 5) item(nxtVar_).offer();
}

}  // namespace lullen::game
