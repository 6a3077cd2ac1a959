#include "game/Lullen/level2.h"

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
}  // namespace

level2::level2() {
    addFrameScript(1, [this] {
        stop();
        if (auto m = part("loader_mc")) m->setVisible(false);
    });
}

std::optional<double> level2::stateValue(const std::string& name) const {
    if (name == "nxtVar") return nxtVar_;
    if (name == "str") return str_;
    if (name == "cutCnt") return cutCnt_.moves();
    return std::nullopt;
}

void level2::onConstruct() {
    if (auto s = part<DisplayObject>("stop_mc")) s->setVisible(false);
    dummy_.reset();
    after(1000, [this] { offerTap(); });
}

std::shared_ptr<MovieClip> level2::item(int n) const { return part("item" + std::to_string(n)); }

void level2::offerTap() {
    auto hand = part<DisplayObject>("hand_mc");
    auto mom = part("mom");
    if (!hand || !mom) return;
    hand->setVisible(true);
    raiseToTop(hand.get());
    hand->setPosition(kMotherPoint.x, kMotherPoint.y);
    // The hit area is drawn in the mother clip: her presses count when they land on it.
    mom->setButtonMode(true);
    tapListener_ = mom->addEventListener(
        events::MouseDown,
        [this](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            auto hit = part<DisplayObject>("mom.hit1");
            if (!hit || !hit->hitTestPoint(m.stageX, m.stageY)) return;
            tapListener_.cancel();
            auto mom = part("mom");
            mom->setButtonMode(false);
            if (auto* h = host()) h->playSound("btpress");
            part<DisplayObject>("hand_mc")->setVisible(false);
            mom->gotoAndStop(2);
            after(1000, [this] { offer(1); });
        },
        scope());
}

void level2::offer(int n) {
    auto it = item(n);
    auto hand = part<DisplayObject>("hand_mc");
    if (!it || !hand) return;
    pointHandAt(*hand, *it, 40);
    offerItem(
        *it, [this, n] { itemPress(n); }, true);
}

void level2::itemPress(int n) {
    auto it = item(n);
    auto hand = part<DisplayObject>("hand_mc");
    str_ = n;
    posX_ = it->x();
    posY_ = it->y();
    withdrawItem(*it);
    // Point at the place of use.
    Point at = n == 2 ? kItem2Point : n == 3 ? kItem3Point : kMotherPoint;
    hand->setVisible(true);
    raiseToTop(hand.get());
    hand->setPosition(at.x, at.y);
    if (dummy_) return;
    if (auto* h = host()) h->playSound("btpress");
    dummy_ = it;
    startDragging(*it);
    if (n == 1) {
        // Item 1 is rubbed over the mother and has no release: it stays on the pointer until done.
        if (auto* h = host()) showHint(h->dis_screen1(), 6);
        cutCnt_.reset();
        moveListener_ = onStage(events::MouseMove, [this](Event&) { rubMove(); });
    } else {
        releaseListener_ = it->addEventListener(
            events::MouseUp, [this](Event&) { itemRelease(); }, scope());
    }
}

void level2::rubMove() {
    auto it = item(1);
    auto hit = part<DisplayObject>("mom.hit1");
    if (!it || !hit || !it->hitTestObject(*hit)) return;
    auto meter = part("loader_mc");
    if (cutCnt_.count() && meter) {
        meter->setVisible(true);
        meter->nextFrame();
        if (it->currentFrame() == 1) it->gotoAndPlay(2);
    }
    if (!meter || meter->currentFrame() < kMeterFull) return;
    auto* h = host();
    if (h) hideHint(h->dis_screen1());
    part<DisplayObject>("hand_mc")->setVisible(false);
    if (h) h->blastFun();
    meter->setVisible(false);
    it->stopDrag();
    part("mom")->nextFrame();
    moveListener_.cancel();
    flyHome(it, posX_, posY_, [this] { repeatfun1(); });
}

void level2::itemRelease() {
    auto it = dummy_;
    auto hit = part<DisplayObject>("mom.hit1");
    if (!it) return;
    releaseListener_.cancel();
    it->stopDrag();
    if (hit && it->hitTestObject(*hit)) {
        part<DisplayObject>("hand_mc")->setVisible(false);
        auto mom = part("mom");
        auto* h = host();
        if (str_ == 2 || str_ == 3) {
            if (h) h->playSound("dsound");
            it->setVisible(false);
            mom->gotoAndPlay(mom->currentFrame() + 1);
        } else {
            if (h) showHint(h->dis_screen1(), str_ == 4 ? 4 : 5);
            if (str_ == 5)
                if (auto tv = part("tv")) tv->gotoAndStop(2);
            it->setVisible(false);
            mom->nextFrame();
            cutCnt_.reset();
            moveListener_ = onStage(events::MouseMove, [this](Event&) { stepMove(); });
        }
        return;
    }
    // A miss: the item flies home and is offered again.
    dummy_.reset();
    int n = str_;
    flyHome(it, posX_, posY_, [this, n] {
        if (auto i = item(n)) raiseToTop(i.get());
        offer(n);
    });
}

void level2::stepMove() {
    if (!cutCnt_.count()) return;
    auto mom = part("mom");
    if (str_ == 5)
        if (auto tv = part("tv")) tv->nextFrame();
    mom->nextFrame();
    int f = mom->currentFrame();
    if (f != 204 && f != 260) return;
    auto* h = host();
    if (f == 260 && h) {
        h->setLev(3);
        after(2000, [this] {
            if (auto* hh = host()) hh->removefun();
        });
    }
    if (h) hideHint(h->dis_screen1());
    part<DisplayObject>("hand_mc")->setVisible(false);
    if (auto m = part("loader_mc")) m->setVisible(false);
    auto it = item(str_);
    it->setVisible(true);
    if (h) h->blastFun();
    mom->nextFrame();
    moveListener_.cancel();
    flyHome(it, posX_, posY_, [this] { repeatfun1(); });
}

void level2::tweenfun() {
    auto* h = host();
    if (h) hideHint(h->dis_screen1());
    dummy_.reset();
    auto it = item(str_);
    if (!it) return;
    it->setRotation(0);
    it->gotoAndStop(2);
    it->setVisible(true);
    raiseToTop(it.get());
    it->setButtonMode(false);
    it->setPosition(kBesideMother.x, kBesideMother.y);
    flyHome(it, posX_, posY_, [this] { repeatfun1(); });
}

void level2::repeatfun1() {
    dummy_.reset();
    ++nxtVar_;
    if (auto hand = part<DisplayObject>("hand_mc")) raiseToTop(hand.get());
    if (nxtVar_ <= 5) offer(nxtVar_);
}

}  // namespace lullen::game
