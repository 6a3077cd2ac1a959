/*
 * Leads a child through four items, paced by the timelines of the son and item2 clips. Items 1 and
 * 4 play son onwards when dropped on it, and item 3 hands over to the wipe_ gesture. Item 2 is a
 * loop: feed, tweenfun1, dip and tweenfun2 follow one another until four spoonfuls are counted.
 * Each item ends in repeatfun1, which raises nxtVar_ and offers the next one, while str_ keeps the
 * item last pressed for tweenfun to send home.
 */
#include "game/Lullen/level5.h"

#include "engine/runtime/Runtime.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr Point kChildPoint{430, 300};  // where the hand points while an item goes to the child
constexpr double kHandAboveItem = 80;
constexpr double kHandAboveBowl = 50;
constexpr double kHandAboveChild = 100;
constexpr int kSpoonFull = 1;
constexpr int kSpoonEmpty = 2;
constexpr int kSpoonfuls = 4;
constexpr int kMealFrame = 10;   // the child eats a spoonful from here
constexpr int kBowlTaken = 2;    // the bowl without its spoon
constexpr int kBowlDip = 3;      // the bowl's dipping animation starts here
constexpr int kWipedFrame = 48;  // the rub is done when the child reaches it
constexpr int kItem3Back = 49;   // its script sends the napkin home
constexpr int kLastItem = 4;
constexpr double kFirstOfferMs = 500;  // the bib is offered once the room has come up

RubGesture::Setup wipeSetup() {
    RubGesture::Setup s;
    // Five moves make one step, so ten moves advance loader_mc and son together twice. The end is
    // judged on son, not on the meter.
    s.movesPerStep = 5;
    s.stepped = {"loader_mc", "son"};
    s.shownOnStep = {"loader_mc"};
    s.endClip = "son";
    s.endFrame = kWipedFrame;
    s.hintFrame = 3;
    return s;
}
}  // namespace

level5::level5() : wipe_(*this, wipeSetup()) {
    addFrameScript(1, [this] { stop(); });
    for (int n = 1; n <= kLastItem; ++n) {
        Item::Setup s;
        s.path = "item" + std::to_string(n);
        s.handAbove = kHandAboveItem;
        s.glow = true;
        s.aim = Item::at(kChildPoint);
        s.pressed = [this, n] { str_ = n; };
        if (n == 2) {
            // The bowl stays; its spoon is what the player carries.
            s.dragInstead = "spoon";
            s.miss = Item::Miss::StayOnPointer;
            // Replaces the general callback set above, so it has to set str_ itself. The dragged()
            // test matters while the spoon is being carried: without it, a press would turn an
            // empty spoon full with no dip.
            s.pressed = [this] {
                str_ = 2;
                if (dragged()) return;
                showSpoon(kSpoonFull);
                if (auto bowl = part("item2")) bowl->gotoAndStop(kBowlTaken);
            };
        }
        items_[n - 1] = std::make_unique<Item>(*this, std::move(s));
    }
    for (int n : {1, 4})
        item(n).onDrop("son.sonhit", [this, n] {
            if (auto it = item(n).clip()) it->setVisible(false);
            if (auto son = part("son")) son->gotoAndPlay(son->currentFrame() + 1);
        });
    // The spoon's frame decides which target counts: full (1) is accepted by the child, empty (2)
    // by the bowl. That is what makes feeding and dipping alternate.
    item(2)
        .onDrop(
            "son.sonhit", [this] { feed(); }, [this] { return spoonFrame() == kSpoonFull; })
        .onDrop(
            "item2.hit", [this] { dip(); }, [this] { return spoonFrame() == kSpoonEmpty; });
    item(3).onDrop("son.sonhit", [this] {
        if (auto it = item(3).clip()) it->setVisible(false);
        if (auto son = part("son")) son->nextFrame();
        wipe_.start();
    });
    wipe_.setup().done = [this] {
        hideHand();
        if (auto* h = host()) h->blastFun();
        show("loader_mc", false);
        if (auto son = part("son")) son->gotoAndStop(kItem3Back);
    };
}

std::optional<double> level5::stateValue(const std::string& name) const {
    if (name == "nxtVar") return nxtVar_;
    if (name == "str") return str_;
    if (name == "itemcnt") return spoonfuls_;
    if (name == "cutCnt") return wipe_.moves();
    return std::nullopt;
}

void level5::onConstruct() {
    show("loader_mc", false);
    show("spoon", false);
    clearDragged();
    after(kFirstOfferMs, [this] { item(1).offer(); });
}

void level5::hideHand() { show("hand_mc", false); }

int level5::spoonFrame() const {
    auto s = partIfAny("spoon");
    // 0 stands for no spoon; it equals neither kSpoonFull nor kSpoonEmpty, so both drop conditions
    // of item 2 fail.
    return s ? s->currentFrame() : 0;
}

void level5::showSpoon(int frame) {
    if (auto s = part("spoon")) {
        s->gotoAndStop(frame);
        s->setVisible(true);
    }
}

// The spoon stays hidden while the child eats; tweenfun1 brings it back empty unless this was the
// last spoonful.
void level5::feed() {
    show("spoon", false);
    if (auto son = part("son")) son->gotoAndPlay(kMealFrame);
}

void level5::dip() {
    show("spoon", false);
    if (auto bowl = part("item2")) bowl->gotoAndPlay(kBowlDip);
}

void level5::tweenfun1() {
    // Counts before testing: the first three calls give 1, 2 and 3 and go on to the bowl, the
    // fourth gives 4 and ends item 2.
    if (++spoonfuls_ == kSpoonfuls) {
        repeatfun1();
        return;
    }
    auto hand = part<DisplayObject>("hand_mc");
    auto bowl = part<DisplayObject>("item2");
    if (hand && bowl) pointHandAt(*hand, *bowl, kHandAboveBowl);
    // Must show frame 2, since that frame is what lets the next drop on the bowl count.
    showSpoon(kSpoonEmpty);
    item(2).pickUp();
}

void level5::tweenfun2() {
    auto hand = part<DisplayObject>("hand_mc");
    auto son = part<DisplayObject>("son");
    if (hand && son) pointHandAt(*hand, *son, kHandAboveChild);
    showSpoon(kSpoonFull);
    item(2).pickUp();
}

void level5::tweenfun() {
    // Items 1 and 2 finish through repeatfun1 and tweenfun1, so a call made while either was the
    // last one pressed is ignored.
    if (str_ != 3 && str_ != 4) return;
    auto son = part<DisplayObject>("son");
    if (!son) return;
    if (auto* s = dynamic_cast<MovieClip*>(son.get())) s->stop();
    item(str_).bringBack({son->x(), son->y()}, [this] { repeatfun1(); });
}

void level5::repeatfun1() {
    if (auto* h = host()) h->blastFun();
    clearDragged();
    ++nxtVar_;
    if (auto hand = part<DisplayObject>("hand_mc")) raiseToTop(hand.get());
    // After item 4 nxtVar_ is 5 and no offer is made, which also keeps item() within its four
    // entries.
    if (nxtVar_ <= kLastItem) item(nxtVar_).offer();
}

}  // namespace lullen::game
