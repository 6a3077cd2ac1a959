/*
 * Runs a soothing loop that fills a meter before a last item ends the level. A repeating timer
 * makes the baby cry, offerSoothers puts items 1 to 4 up in a shuffled order, and picking one up
 * stops the timer. Items 1 and 2 are dropped on the baby and handled by given; items 3 and 4 are
 * rubbed over it through rub_ until rubbed runs. Both paths go through tweenfun, which brings the
 * item home, to repeatfun1, which offers the soothers again or, once the meter is full, item 5.
 * That one leads through tucked to fallAsleep and the hand-over.
 */
#include "game/Lullen/level6.h"

#include "engine/runtime/Runtime.h"
#include "game/Lullen/HandOver.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
// The baby's states, the frames of baby.son.
constexpr int kQuiet = 2;
constexpr int kCrying = 3;
constexpr int kAfterBottle = 4;
constexpr int kAfterDummy = 5;
constexpr int kTucked = 6;
constexpr int kAsleep = 7;

constexpr double kHandAbove = 50;
constexpr double kCryEveryMs = 2000;
constexpr double kSoothedMs = 4000;  // a given item stays with the baby this long
constexpr double kFallAsleepMs = 2000;
constexpr int kMovesPerMeterStep = 20;
constexpr int kMovesPerRub = 100;
constexpr int kStepsPerUse = 2;
constexpr int kMeterFull = 20;
constexpr int kNextLevel = 11;
constexpr double kHandOverMs = 2000;
constexpr double kFirstOfferMs = 500;  // the soothers are offered once the crying has begun

bool isRubbed(int n) { return n == 3 || n == 4; }
}  // namespace

// Members are initialised in the order they are declared, so shuffle_ has to be declared ahead of
// hintOrder_, which draws on it. soothers_ starts empty because the items don't exist yet.
level6::level6()
    : soothers_({}), meter_(*this, "loader_mc"), rub_(*this, {}), hintOrder_(shuffle_.generateRandom(1, 4)) {
    addFrameScript(1, [this] { stop(); });
    for (int n = 1; n <= 5; ++n) {
        Item::Setup s;
        s.path = "item" + std::to_string(n);
        s.shadow = "shadow" + std::to_string(n);
        s.handAbove = kHandAbove;
        s.glow = true;
        s.pickUpSound = "btpress";
        s.soundOnEveryPress = true;
        s.keepStacking = true;
        s.aim = [this] {
            auto baby = part<DisplayObject>("baby");
            return baby ? Point{baby->x(), baby->y() - kHandAbove} : Point{};
        };
        s.pressed = [this, n] { str_ = n; };
        s.pickedUp = [this, n] { pickedUp(n); };
        s.missedHome = [this, n] { putBack(n); };
        items_[n - 1] = std::make_unique<Item>(*this, std::move(s));
    }
    // The group is given the addresses of items that items_ owns, so it can be built only after
    // the loop has created them.
    soothers_ = ItemGroup({&item(1), &item(2), &item(3), &item(4)});
    for (int n : {1, 2}) item(n).onDrop("baby.son", [this, n] { given(n); });
    item(5).onDrop("baby.son", [this] { tucked(); });

    auto& r = rub_.setup();
    r.overlapWith = "baby.son";
    r.movesPerStep = kMovesPerMeterStep;
    r.counted = [this](int moves) {
        ++rubCount_;
        babyFrame(kQuiet);
        if (auto* h = host(); h && (moves == 4 || moves == 13 || moves == 18)) h->playSound("dsound");
    };
    r.step = [this] {
        if (auto* h = host()) {
            h->stopSound1();
            h->stopSound();
        }
        babyFrame(kQuiet);
        meter_.step(1);
    };
    // rubCount_ is a total of its own that a release doesn't clear, and items 3 and 4 share it: 60
    // moves with one and 40 with the other finish a rub. At 20 moves a meter step, those 100 are
    // worth five steps, against two for item 1 or 2.
    r.finished = [this] { return rubCount_ >= kMovesPerRub; };
    r.done = [this] { rubbed(); };
    r.hintFrame = 2;
}

std::optional<double> level6::stateValue(const std::string& name) const {
    if (name == "str") return str_;
    if (name == "rubCount") return rubCount_;
    if (name == "rubStep") return rub_.moves();
    if (name == "crying") return cry_.active() ? 1 : 0;
    if (name == "hint") return hintOrder_.empty() ? 0 : hintOrder_.front();
    return std::nullopt;
}

void level6::onConstruct() {
    meter_.hide();
    clearDragged();
    // A release anywhere ends the rub; the counts stay, so either rubbed item resumes it.
    onStage(events::MouseUp, [this](Event&) {
        if (rub_.running()) rub_.stop();
    });
    startCrying();
    after(kFirstOfferMs, [this] { offerSoothers(); });
}

void level6::babyFrame(int frame) {
    if (auto son = part("baby.son")) son->gotoAndStop(frame);
}

void level6::hideHand() { show("hand_mc", false); }

void level6::startCrying() {
    // Cancelling first keeps a single repeating timer however often this is called.
    cry_.cancel();
    cry_ = every(kCryEveryMs, [this] { cryTick(); });
}

void level6::cryTick() {
    auto* h = host();
    if (!h) return;
    h->stopSound1();
    h->stopSound3();
    h->stopSound5();
    h->stopSound();
    auto son = part("baby.son");
    // Above frame 3 the baby is soothed, tucked in or asleep, and a tick that still arrives must
    // not set it crying. The sounds have been stopped by then, even on such a silent tick.
    if (!son || son->currentFrame() > kCrying) return;
    h->playSound1("crybaby");
    son->gotoAndStop(kCrying);
}

void level6::offerSoothers() {
    std::vector<ShuffleItem> order(hintOrder_.begin(), hintOrder_.end());
    hintOrder_.clear();
    for (const auto& e : shuffle_.randomize(order)) hintOrder_.push_back(std::get<int>(e));
    // Each round shuffles the previous order again. front() needs at least one entry, so
    // hintOrder_ must not come out empty.
    soothers_.offer(hintOrder_.front());
}

void level6::offerBlanket() {
    meter_.hide();
    item(5).offer();
}

void level6::pickedUp(int n) {
    cry_.cancel();
    soothers_.withdraw();
    if (!isRubbed(n)) return;
    // rub_ serves both items, so it has to be told which one is in hand before it starts.
    rub_.setup().overlapOf = item(n).path();
    rub_.start();
}

void level6::given(int n) {
    auto* h = host();
    if (h) {
        h->stopSound1();
        h->stopSound3();
        h->stopSound();
    }
    meter_.step(kStepsPerUse);
    if (h) h->blastFun();
    babyFrame(n == 1 ? kAfterDummy : kAfterBottle);
    if (auto it = item(n).clip()) it->setVisible(false);
    after(kSoothedMs, [this] {
        if (auto* hh = host()) {
            hh->stopSound1();
            hh->stopSound3();
            hh->stopSound5();
            hh->stopSound();
        }
        // The quiet frame must be back before crying can resume: on frame 4 or 5 cryTick would
        // return without a sound.
        babyFrame(kQuiet);
        startCrying();
        tweenfun();
    });
}

void level6::rubbed() {
    if (auto* h = host()) {
        h->stopSound1();
        h->stopSound();
        h->blastFun();
    }
    // Clears the shared total; otherwise the next rub would count as finished on its first move.
    rubCount_ = 0;
    hideHand();
    // This is a single tick; pickedUp cancelled the repeating timer.
    after(kSoothedMs, [this] { cryTick(); });
    // The rubbed item may still be on the pointer, so it is let go before tweenfun brings it home.
    if (auto d = dragged()) d->stopDrag();
    tweenfun();
}

void level6::tucked() {
    if (auto* h = host()) {
        h->stopSound3();
        h->stopSound();
    }
    rub_.stop();
    if (auto* h = host()) h->playSound("dsound");
    babyFrame(kTucked);
    if (auto it = item(5).clip()) it->setVisible(false);
    after(kFallAsleepMs, [this] { fallAsleep(); });
}

// An item that missed goes back without touching the meter. pickedUp had stopped the crying and
// withdrawn the soothers, so both are started again, or item 5 is offered if that was the one.
void level6::putBack(int n) {
    startCrying();
    if (n == 5)
        offerBlanket();
    else
        offerSoothers();
}

void level6::tweenfun() {
    rub_.stop();
    auto baby = part<DisplayObject>("baby");
    // Item 5 isn't brought back; the range also keeps item() from being called with a str_ of 0.
    if (!baby || str_ < 1 || str_ > 4) return;
    item(str_).bringBack({baby->x(), baby->y()}, [this] { repeatfun1(); });
}

void level6::repeatfun1() {
    // Sole check of the meter, made once an item is home. From steps alone, four full rubs (4 x 5)
    // or ten uses of items 1 and 2 (10 x 2) make 20.
    if (meter_.reached(kMeterFull))
        offerBlanket();
    else
        offerSoothers();
}

void level6::fallAsleep() {
    auto* h = host();
    if (h) {
        h->stopSound3();
        h->stopSound5();
        h->stopSound();
    }
    babyFrame(kAsleep);
    soothers_.withdraw();
    if (h) h->blastFun();
    handOver(*this, kNextLevel, kHandOverMs);
}

}  // namespace lullen::game
