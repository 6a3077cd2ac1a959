#include "game/Lullen/level1.h"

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
}  // namespace

level1::level1() {
    addFrameScript(1, [this] { frameBg1(); });
    addFrameScript(2, [this] { frameBg2(); });
    addFrameScript(3, [this] { frameBg3(); });
}

void level1::onConstruct() {
    if (auto s = part<DisplayObject>("stop_mc")) s->setVisible(true);
    if (auto h = part<DisplayObject>("hit1")) h->setVisible(false);
    if (auto a = part<DisplayObject>("arrow_mc")) a->setVisible(false);
    dummy_.reset();
    after(1000, [this] { offerArrow("bg2"); });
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
    if (auto s = part<DisplayObject>("stop_mc")) s->setVisible(false);
    if (auto d = part<DisplayObject>("baseImage.item2")) d->setVisible(false);
    zoom_.setUp(part<DisplayObject>("baseImage"), part<DisplayObject>("hit1"), part<DisplayObject>("pback_btn"),
                part<DisplayObject>("stop_mc"));
    onPressOn("hit1", [this] { zoom_.phitfun(); });
    onPressOn("pback_btn", [this] { zoom_.pbackfun(); });
    if (auto a = part<DisplayObject>("arrow_mc")) a->setVisible(false);
    if (myvar1_) {
        // Third visit: the drink is ready.
        if (auto d = part<DisplayObject>("baseImage.item2")) d->setVisible(true);
        offerPictureItem(2);
    } else if (mycount_ == 3 && nxtVar_ == 1) {
        // Second visit, after the holds: the apple.
        after(1500, [this] { offerPictureItem(1); });
    }
}

void level1::offerArrow(const std::string& to) {
    std::string name = to == "bg1" ? "arrow_mc1" : "arrow_mc";
    auto arrow = part(name);
    if (!arrow) return;
    arrow->setVisible(true);
    arrowPress_.cancel();
    offerItem(
        *arrow,
        [this, to, name] {
            auto a = part(name);
            if (!a || !a->visible()) return;
            if (to == "bg1") {
                for (const char* n : {"item1", "item2"})
                    if (auto i = part<DisplayObject>(n)) i->setVisible(false);
            }
            if (auto* h = host()) h->playSound("btpress");
            a->setVisible(false);
            withdrawItem(*a);
            gotoAndStop(to);
            if (to == "bg3") after(1000, [this] { nextstartfun1(); });
        },
        false);
}

void level1::offerPictureItem(int n) {
    auto it = part("baseImage.item" + std::to_string(n));
    auto hand = part<DisplayObject>("baseImage.hand_mc");
    if (!it) return;
    if (hand) pointHandAt(*hand, *it, 50);
    offerItem(
        *it, [this, n] { pictureItemPress(n); }, false);
}

void level1::pictureItemPress(int n) {
    auto it = part("baseImage.item" + std::to_string(n));
    if (!it) return;
    posX_ = it->x();
    posY_ = it->y();
    str_ = n;
    if (auto hand = part<DisplayObject>("baseImage.hand_mc"))
        hand->setPosition(kPictureHandAtMother.x, kPictureHandAtMother.y);
    if (dummy_) return;
    if (auto* h = host()) h->playSound("click");
    if (n == 1) {
        if (auto pic = part<DisplayObject>("baseImage.item1.it")) pic->setVisible(false);
        dummy_ = part("apple");
        if (dummy_) dummy_->setVisible(true);
    } else {
        if (auto sh = part<DisplayObject>("baseImage.item2.sh")) sh->setVisible(false);
        dummy_ = it;
    }
    withdrawItem(*it);
    if (!dummy_) return;
    startDragging(*dummy_);
    releaseListener_ = dummy_->addEventListener(
        events::MouseUp, [this](Event&) { pictureItemRelease(); }, scope());
}

void level1::pictureItemRelease() {
    auto hit = part<DisplayObject>("baseImage.mom.hit");
    auto mom = part("baseImage.mom");
    if (!dummy_ || !hit || !mom || !dummy_->hitTestObject(*hit)) return;  // elsewhere: stays on the pointer
    if (auto hand = part<DisplayObject>("baseImage.hand_mc")) hand->setVisible(false);
    dummy_->stopDrag();
    releaseListener_.cancel();
    dummy_->setVisible(false);
    if (str_ == 1) {
        if (auto* h = host()) h->playSound("apeat");
        nxtVar_ = 2;
        mom->gotoAndStop(2);
        dummy_.reset();
    } else {
        mom->gotoAndPlay(13);
    }
}

void level1::nextstartfun() { offerArrow("bg3"); }

void level1::tweenfun() {
    dummy_.reset();
    tilt_.stop();
    auto drink = part("baseImage.item2");
    auto mom = part<DisplayObject>("baseImage.mom");
    if (!drink || !mom) return;
    drink->gotoAndStop(2);
    drink->setRotation(0);
    drink->setVisible(true);
    drink->setButtonMode(false);
    drink->setPosition(mom->x() + 100, mom->y() - 150);
    flyHome(drink, posX_, posY_, [this] {
        if (auto sh = part<DisplayObject>("baseImage.item2.sh")) sh->setVisible(true);
        if (auto* h = host()) {
            h->setLev(2);
            after(3000, [this] {
                if (auto* hh = host()) hh->removefun();
            });
        }
    });
}

// --- "bg2": the holds ----------------------------------------------------------------------------

void level1::frameBg2() {
    stop();
    for (const char* n : {"timemc", "stop_mc", "mom.arrow_mc1"})
        if (auto o = part<DisplayObject>(n)) o->setVisible(false);
    after(1000, [this] { armStrokes(); });
}

void level1::armStrokes() {
    if (auto a = part<DisplayObject>("mom.arrow_mc1")) a->setVisible(true);
    setButtonMode(true);
    strokes_.arm();
    if (strokePress_.active()) return;  // the listeners stay for the whole stage
    strokePress_ = addEventListener(
        events::MouseDown, [this](Event&) { strokes_.press(); }, scope());
    strokeRelease_ = onStage(events::MouseUp, [this](Event&) { strokeEnded(); });
    strokeTick_ = eachFrame([this] { strokes_.tick(); });
}

void level1::strokeEnded() {
    auto result = strokes_.release();
    if (result == StrokeRules::Result::None) return;
    auto* h = host();
    auto mom = part("mom");
    if (!mom) return;
    if (result == StrokeRules::Result::Refused) {
        if (h) h->playSound("btpress");
        if (auto t = part<DisplayObject>("try_mc")) {
            t->setVisible(true);
            t->setAlpha(1);
            t->setPosition(kTryAgainAt.x, kTryAgainAt.y);
            raiseToTop(t.get());
            tweenTo(t, 1.0, {{TweenProp::Alpha, 0}, {TweenProp::Y, kTryAgainAt.y - 100}}, [this] {
                if (auto tt = part<DisplayObject>("try_mc")) tt->setVisible(false);
            });
        }
    } else {
        if (h) h->playSound("dsound");
        mom->nextFrame();
        if (auto a = part<DisplayObject>("mom.arrow_mc1")) a->setVisible(false);
    }
    int f = mom->currentFrame();
    if ((f == 2 && mycount_ == 0) || (f == 3 && mycount_ == 1) || (f == 4 && mycount_ == 2)) {
        strokes_.disarm();
        setButtonMode(false);
        ++mycount_;
        tcount_ = kCountdownFrom;
        sid_ = every(1000, [this] { countdownTick(); });
    }
}

void level1::countdownTick() {
    auto* h = host();
    if (auto t = part<DisplayObject>("timemc")) t->setVisible(true);
    --tcount_;
    setText("timemc.time_txt", std::to_string(tcount_));
    if (h) h->playSound("alarm");
    if (tcount_ > 0) return;
    if (h) h->stopSound();
    if (auto t = part<DisplayObject>("timemc")) t->setVisible(false);
    sid_.cancel();
    auto mom = part("mom");
    if (mom && mom->currentFrame() == 4) {
        mom->gotoAndStop(5);
        if (h) h->blastFun();
        after(1500, [this] {
            if (auto* hh = host()) hh->screenFun();
        });
        after(2000, [this] {
            strokePress_.cancel();
            strokeRelease_.cancel();
            strokeTick_.cancel();
            gotoAndStop("bg1");
        });
    } else {
        armStrokes();
    }
}

// --- "bg3": the drink ----------------------------------------------------------------------------

void level1::frameBg3() {
    stop();
    if (auto a = part<DisplayObject>("arrow_mc1")) a->setVisible(false);
    offerArrow("bg1");
    if (auto a = part<DisplayObject>("arrow_mc1")) a->setVisible(false);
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
            if (auto* h = host()) h->playSound("btpress");
            if (auto hand = part<DisplayObject>("hand_mc")) hand->setVisible(false);
            withdrawItem(*sw);
            if (sw->currentFrame() == 2) {
                if (auto pot = part<DisplayObject>("bowl")) pot->setVisible(false);
                sw->gotoAndStop(1);
            } else {
                sw->gotoAndStop(2);
            }
            after(1000, [this] { offerStageItem(); });
        },
        false);
}

std::shared_ptr<MovieClip> level1::vesselFor() const {
    auto sw = part("bt_mc");
    return part(sw && sw->currentFrame() == 1 ? "bowl1" : "bowl");
}

void level1::offerStageItem() {
    int n = nxtVar1_;
    auto it = part("item" + std::to_string(n));
    auto hand = part<DisplayObject>("hand_mc");
    if (!it) return;
    if (hand) pointHandAt(*hand, *it, 100);
    offerItem(
        *it, [this, n] { stageItemPress(n); }, false);
}

void level1::stageItemPress(int n) {
    auto it = part("item" + std::to_string(n));
    if (!it) return;
    str_ = n;
    posX_ = it->x();
    posY_ = it->y();
    if (auto hand = part<DisplayObject>("hand_mc"); hand && vesselFor()) {
        raiseToTop(hand.get());
        hand->setVisible(true);
        hand->setPosition(vesselFor()->x(), vesselFor()->y() - 120);
    }
    if (dummy_) return;
    if (auto* h = host()) h->playSound("click");
    if (auto sh = part<DisplayObject>("item" + std::to_string(n) + ".shadow" + std::to_string(n)))
        sh->setVisible(false);
    dummy_ = it;
    startDragging(*it);
    withdrawItem(*it);
    releaseListener_ = it->addEventListener(
        events::MouseUp, [this](Event&) { stageItemRelease(); }, scope());
}

void level1::stageItemRelease() {
    auto it = dummy_;
    if (!it) return;
    auto potHit = part<DisplayObject>("bowl.bowlhit");
    auto cupHit = part<DisplayObject>("bowl1.bowlhit");
    auto pot = part("bowl");
    bool overPot = potHit && part<DisplayObject>("bowl")->visible() && it->hitTestObject(*potHit);
    bool overCup = cupHit && it->hitTestObject(*cupHit);
    it->stopDrag();
    releaseListener_.cancel();
    auto* h = host();
    if (!overPot && !overCup) {
        // A miss: the item flies home and is offered again.
        dummy_.reset();
        int n = str_;
        flyHome(it, posX_, posY_, [this, n] {
            auto i = part("item" + std::to_string(n));
            if (!i) return;
            raiseToTop(i.get());
            if (auto sh = part<DisplayObject>("item" + std::to_string(n) + ".shadow" + std::to_string(n)))
                sh->setVisible(true);
            offerStageItem();
        });
        return;
    }
    if (auto hand = part<DisplayObject>("hand_mc")) hand->setVisible(false);
    if (h) showHint(h->dis_screen(), 1);
    if (str_ == 2) {
        it->setVisible(false);
        if (h) hideHint(h->dis_screen());
        if (auto cup = part("bowl1")) cup->gotoAndPlay(cup->currentFrame() + 1);
        return;
    }
    // The jug pours into the pot, whichever vessel it was dropped on.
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
    auto it = part("item" + std::to_string(str_));
    dummy_.reset();
    auto vessel = vesselFor();
    if (!it || !vessel) return;
    it->setRotation(0);
    it->gotoAndStop(2);
    raiseToTop(it.get());
    it->setVisible(true);
    it->setButtonMode(false);
    it->setPosition(vessel->x() + 120, vessel->y() - 80);
    int n = str_;
    flyHome(it, posX_, posY_, [this, n] {
        if (auto sh = part<DisplayObject>("item" + std::to_string(n) + ".shadow" + std::to_string(n)))
            sh->setVisible(true);
        ++nxtVar1_;
        if (auto hand = part<DisplayObject>("hand_mc")) raiseToTop(hand.get());
        if (auto* h = host()) hideHint(h->dis_screen());
        auto sw = part("bt_mc");
        if (sw && sw->currentFrame() == 1)
            if (auto a = part<DisplayObject>("arrow_mc1")) a->setVisible(true);
    });
}

}  // namespace lullen::game
