/*
 * Takes eight items in turn through one shared timeline, the figure's. offer() starts an item, its
 * press records it in str_, and pickedUp() or dropped() then starts a rub, plays the timeline on
 * or opens a stroke phase. Rubs and strokes fill the same meter, and a full meter ends in
 * visiblefun(), which the timeline also calls for items without a meter. That method alone
 * advances nxtVar_, so it has to run once per item; after the eighth it hands over to the next
 * level.
 */
#include "game/Lullen/level11.h"

#include "engine/runtime/Runtime.h"
#include "game/Lullen/HandOver.h"
#include "game/Lullen/HintPanel.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr double kHandAbove = 30;
constexpr int kMeterFull = 28;
constexpr int kRubFrames = 2;  // a counted rub move steps the meter and the figure this far
constexpr int kHintFrame = 7;
constexpr Point kItem7Place{665, 446};
constexpr int kLastItem = 8;
constexpr int kNextLevel = 7;
constexpr double kLevelAfterMs = 500;
constexpr double kHandOverMs = 800;
constexpr double kFirstOfferMs = 1000;  // the first item is offered once the room has come up

bool showsUsedLook(int n) { return n == 2 || n == 4 || n == 6 || n == 7 || n == 8; }
}  // namespace

// The frames chain from item to item: item 2 ends at 32, the drop of item 3 plays on from 33, and
// its strokes work up to 71. Items 1 and 7 take the default, with no limit or end frame, because
// they never use the meter.
level11::Use level11::use(int n) {
    switch (n) {
        case 2:
            return {Use::Rub, 32, 32, true};
        case 3:
            return {Use::DropThenStroke, 71, 71};
        case 4:
            return {Use::Rub, 100, 101, true};
        case 5:
            return {Use::DropThenStroke, 130, 131};
        case 6:
            return {Use::Rub, 162, 162, true};
        case 8:
            return {Use::Rub, 192, 192};
        default:
            return {Use::Drop};
    }
}

level11::level11() : meter_(*this, "loader"), rub_(*this, {}), strokes_(*this, {}) {
    addFrameScript(1, [this] { stop(); });
    for (int n = 1; n <= kLastItem; ++n) {
        Item::Setup s;
        s.path = "item" + std::to_string(n);
        s.handAbove = kHandAbove;
        s.soundOnEveryPress = true;
        s.miss = Item::Miss::StayOnPointer;   // nothing is put down away from the bath
        s.dropped = use(n).kind != Use::Rub;  // a rubbed item stays on the pointer until its rub is done
        s.pressed = [this, n] {
            str_ = n;
            hideHand();
        };
        s.pickedUp = [this, n] { pickedUp(n); };
        items_[n - 1] = std::make_unique<Item>(*this, std::move(s));
        if (use(n).kind != Use::Rub) item(n).onDrop("mom", [this, n] { dropped(n); });
    }
    rub_.setup().movesPerStep = 1;
    rub_.setup().stepped = {"mom"};
    rub_.setup().framesPerStep = kRubFrames;
    // Moves the meter by as many frames as the figure, so the two stay in proportion.
    rub_.setup().step = [this] { meter_.step(kRubFrames); };
    rub_.setup().finished = [this] { return meter_.reached(kMeterFull); };
    rub_.setup().done = [this] {
        if (auto* h = host()) h->stopCommon();
        if (auto d = dragged()) {
            d->stopDrag();
            d->setVisible(false);
        }
        // Has to come before meterFull(), which offers the next item.
        clearDragged();
        meterFull(use(str_).endFrame);
    };

    auto& s = strokes_.setup();
    s.source = "mom";
    s.movesPerStep = 1;
    s.stepped = {"mom"};
    s.step = [this] { meter_.step(1); };
    s.finished = [this] { return meter_.reached(kMeterFull); };
    s.done = [this] { meterFull(use(str_).endFrame); };
}

std::optional<double> level11::stateValue(const std::string& name) const {
    if (name == "nxtVar") return nxtVar_;
    if (name == "str") return str_;
    return std::nullopt;
}

void level11::onConstruct() {
    for (const char* p : {"item4", "item6", "loader", "loader1"}) show(p, false);
    clearDragged();
    after(kFirstOfferMs, [this] { offer(1); });
}

void level11::hideHand() { show("hand_mc", false); }

void level11::showTarget() { show("mom.target1", true); }

void level11::offer(int n) { item(n).offer(); }

void level11::pickedUp(int n) {
    auto it = item(n).clip();
    if (it && showsUsedLook(n)) it->gotoAndStop(2);
    // Item 6 leaves the figure on frame 162, so this puts it on 163 and the drop then plays from
    // 164, the frame that finishes the item.
    if (n == 7)
        if (auto mom = part("mom")) mom->nextFrame();
    Use u = use(n);
    if (u.kind == Use::Rub) {
        // One gesture serves every rubbed item, so source, overlap, sound and limit are all set
        // again here, then reset before starting.
        auto& r = rub_.setup();
        r.source = item(n).path();
        r.overlapOf = item(n).path();
        r.overlapWith = n == kLastItem ? "mom" : "mom.place1";
        r.loopSound = u.loopSound ? "wat1" : "";
        r.when = [this, limit = u.limit] {
            auto mom = part("mom");
            return mom && mom->currentFrame() <= limit;
        };
        r.firstMove = n == kLastItem ? std::function<void()>([this] {
            if (auto it8 = item(kLastItem).clip()) it8->gotoAndPlay(3);
        })
                                     : nullptr;
        rub_.reset();
        rub_.start();
    }
    showTarget();
}

void level11::dropped(int n) {
    clearDragged();
    auto* h = host();
    if (auto it = item(n).clip()) it->setVisible(false);
    auto mom = part("mom");
    if (n != 5 && h) h->playSound("btpress");
    if (mom) mom->gotoAndPlay(mom->currentFrame() + 1);
    // Item 5 is stroked at once, while item 3 waits until the timeline reaches handmovefun().
    if (n == 5) startStrokes();
}

void level11::handmovefun() {
    startStrokes();
    showTarget();
}

void level11::startStrokes() {
    auto& s = strokes_.setup();
    s.hintFrame = kHintFrame;
    // The limit is read from str_ now and kept by value; str_ still names the dropped item, as the
    // next one is offered only when this phase ends.
    s.when = [this, limit = use(str_).limit] {
        auto mom = part("mom");
        return mom && mom->currentFrame() <= limit;
    };
    strokes_.reset();
    strokes_.start();
}

void level11::meterFull(int endFrame) {
    // Sets the exact end frame wherever the steps stopped, since the next drop plays on from the
    // current frame.
    if (auto mom = part("mom")) mom->gotoAndStop(endFrame);
    meter_.reset();
    visiblefun();
}

void level11::visiblefun() {
    if (auto* h = host()) hideHint(h->dis_screen1());
    // Item 4 appears one turn early, while item 3 is in use; item 6 likewise during item 5.
    if (str_ == 2) show("item4", true);
    if (str_ == 4) show("item6", true);
    ++nxtVar_;
    if (nxtVar_ == 7)
        if (auto it = item(7).clip()) it->setPosition(kItem7Place.x, kItem7Place.y);
    if (nxtVar_ <= kLastItem) {
        offer(nxtVar_);
        return;
    }
    after(kLevelAfterMs, [this] { handOver(*this, kNextLevel, kHandOverMs); });
}

}  // namespace lullen::game
