/*
 * Runs the dressing from the panels' slide-in to the final screen and the way back to the start
 * page. A category press slides the option strip away, showOptions turns it to that category and
 * listens on its buttons, and an option press hangs the category's reusable copy on the pointer. A
 * copy released over its figure puts the option into the figure's slot and plays a sparkle. The
 * strip's current frame is the open category, so no separate field holds it.
 */
#include "game/Lullen/level8.h"

#include <cstdio>
#include <string>

#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "game/Lullen/Pop.h"
#include "game/ads/AdMobAsV3.h"
#include "game/ads/ChartboostAs.h"
#include "platform/log/Log.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr double kSlideInMs = 500;
constexpr double kCategoryPanelInX = 70;
constexpr double kCategoryPanelOutX = -400;
constexpr double kOptionPanelInX = 1170;
constexpr double kOptionPanelOutX = 2000;
constexpr double kOptionSlideSeconds = 0.5;
constexpr int kNoCategory = 8;  // the option strip's empty frame
constexpr double kDoneInY = 700;
constexpr double kDoneOutY = 1800;
constexpr double kControlsInX = 1110;  // replay, more games and rate-us on the final screen
constexpr double kBannerInX = 30;
constexpr double kFinalSlideSeconds = 2;
constexpr int kDressFrame = 1;     // the mother's look in a dress
constexpr int kTwoPieceFrame = 2;  // in a top and a skirt or trousers
constexpr int kStartLevel = 1;
// The sparkle over a dressed figure grows and fades.
constexpr double kSparkleFrom = 0.6;
constexpr double kSparkleTo = 1.3;
constexpr double kSparkleSeconds = 0.7;

std::string n2s(int n) { return std::to_string(n); }
}  // namespace

// "prob3" answers with copies_[2].prob. That value is set when a drag starts, so it does not tell
// whether the option was put on; "option" changes even earlier, before the copy and its container
// are checked.
std::optional<double> level8::stateValue(const std::string& name) const {
    if (name == "option") return option_;
    for (int n = 1; n <= kCategories; ++n)
        if (name == "prob" + n2s(n)) return copies_[n - 1].prob;
    return std::nullopt;
}

// Null when the part is missing, so callers check it. They fetch it anew in each method instead of
// keeping the pointer.
MovieClip* level8::optionStrip() { return part("panel1.pann").get(); }

void level8::onConstruct() {
    // Frame 8 lies outside the categories 1 to 7, so the first press on any category differs from
    // the current frame and opens the panel.
    if (auto* strip = optionStrip()) strip->gotoAndStop(kNoCategory);
    stop();
    hideHands();
    if (auto* rt = runtime())
        for (int n = 1; n <= kCategories; ++n) {
            auto copy = std::dynamic_pointer_cast<MovieClip>(rt->library().create("desup11" + n2s(n)));
            // A category without a clip keeps a null one, and pressOption stops there before a
            // drag begins.
            if (!copy) continue;
            copy->setName("desup11" + n2s(n));
            copy->setVisible(false);
            copies_[n - 1].clip = std::move(copy);
        }
    after(kSlideInMs, [this] { slideIn(); });
}

void level8::hideHands() {
    for (const char* name : {"hand_mc1", "hand_mc2"}) show(name, false);
}

void level8::slideIn() {
    if (auto panel = part<DisplayObject>("panel"))
        tweenTo(panel, 1.0, {{TweenProp::X, kCategoryPanelInX}}, [this] {
            // The listeners are added when the slide has finished, so a press on a category button
            // during it does nothing.
            for (int n = 1; n <= kCategories; ++n) {
                auto button = part<Sprite>("panel.pann.c" + n2s(n));
                if (!button) continue;
                button->addEventListener(
                    events::MouseDown, [this, n](Event&) { pressCategory(n); }, scope());
            }
        });
    // The done button takes presses from now on, wherever it is; it comes into view with the first
    // release of an option.
    if (auto done = part<Sprite>("done_btn"))
        donePress_ = done->addEventListener(
            events::MouseDown, [this](Event&) { finalScreen(); }, scope());
}

void level8::pressCategory(int n) {
    if (auto* h = host()) h->playSound("click");
    auto* strip = optionStrip();
    if (!strip || strip->currentFrame() == n) return;
    auto panel = part<DisplayObject>("panel1");
    if (!panel) return;
    // The strip changes frame in the callback, once the panel is out at x 2000, so the buttons are
    // swapped before it slides back in.
    tweenTo(panel, kOptionSlideSeconds, {{TweenProp::X, kOptionPanelOutX}}, [this, n] { showOptions(n); });
}

void level8::showOptions(int n) {
    auto* strip = optionStrip();
    auto panel = part<DisplayObject>("panel1");
    if (!strip || !panel) return;
    strip->gotoAndStop(n);
    for (int k = 1; k <= kOptions; ++k) {
        auto button = part<Sprite>("panel1.pann.c" + n2s(k));
        if (!button) continue;
        if (auto pic = partIfAny("panel1.pann.c" + n2s(k) + ".pic")) pic->gotoAndStop(k);
        // The strip's frames make their buttons anew: each visit listens on the buttons it shows.
        optionPresses_[k - 1] = button->addEventListener(
            events::MouseDown, [this, k](Event&) { pressOption(k); }, scope());
    }
    tweenTo(panel, kOptionSlideSeconds, {{TweenProp::X, kOptionPanelInX}});
}

void level8::pressOption(int k) {
    auto* h = host();
    auto* strip = optionStrip();
    if (!h || !strip || dragged()) return;  // one drag at a time
    // The frame gives the category: frame 3 means copies_[2], while the empty frame 8 is turned
    // away by the range check.
    int n = strip->currentFrame();
    if (n < 1 || n > kCategories) return;
    option_ = k;
    h->playSound("click");
    if (auto hand = part<DisplayObject>(n == kBabyCategory ? "hand_mc1" : "hand_mc2")) {
        hand->setVisible(true);
        raiseToTop(hand.get());
    }
    Copy& copy = copies_[n - 1];
    auto* container = h->cont_mc();
    if (!copy.clip || !container) return;
    container->addChild(copy.clip);  // on top of the container, above the scene
    // The copy's inner clip shows option k, and prob carries the same number to releaseCopy, which
    // no longer knows which button was pressed.
    if (auto c = std::dynamic_pointer_cast<MovieClip>(copy.clip->getChildByName("c"))) c->gotoAndStop(k);
    copy.prob = k;
    if (auto* s = stage()) {
        // The mouse is given in stage coordinates, but the copy is placed in its container's, so
        // the point is converted to start the copy under the pointer.
        Point at = container->globalToLocal({s->mouseX(), s->mouseY()});
        copy.clip->setPosition(at.x, at.y);
    }
    copy.clip->setVisible(true);
    setDragged(copy.clip);
    startDragging(*copy.clip);
    // The copy is reused, and a drag that missed its figure leaves its listener in place. Without
    // this cancel, one release could be handled twice.
    copy.release.cancel();
    copy.release = copy.clip->addEventListener(
        events::MouseUp, [this, n](Event&) { releaseCopy(n); }, scope());
}

// Only a hit ends the drag here. After a miss the copy stays visible, stays the dragged object and
// keeps its listener, so the next release over it is tested again, and pressOption refuses a new
// drag while it is set.
void level8::releaseCopy(int n) {
    Copy& copy = copies_[n - 1];
    auto target = part<DisplayObject>(n == kBabyCategory ? "baby" : "mom");
    if (copy.clip && target && copy.clip->hitTestObject(*target)) {
        if (auto* h = host()) h->playSound("objectPut");
        copy.clip->setVisible(false);
        copy.clip->stopDrag();
        copy.release.cancel();
        clearDragged();
        dressMother(n, copy.prob);
        sparkleOver(*target);
        hideHands();
    }
    bringDoneIntoView();
}

void level8::dressMother(int n, int option) {
    // Noted before any change of look, so the refill below already finds the new option. For
    // option 3 of category 2 on a mother in a dress, worn_[1] becomes 3, the look turns to frame 2
    // and slot c2 is set to 3.
    worn_[n - 1] = option;
    if (n == kBabyCategory) {
        if (auto slot = part("baby.baby.c4")) slot->gotoAndStop(option);
        pop(*this, part<DisplayObject>("baby"));
        return;
    }
    auto mom = part("mom");
    if (!mom) return;
    pop(*this, mom, 1, 1.04);
    // Category 1 needs the dress look, 2 and 3 the two-piece look. The others, 5 to 7, fit
    // whatever look is on, so they keep the current frame; the baby's category has already
    // returned.
    int look = n == 1 ? kDressFrame : (n == 2 || n == 3) ? kTwoPieceFrame : mom->currentFrame();
    if (look != mom->currentFrame()) {
        mom->gotoAndStop(look);
        // A look's slots are made anew on entering it: they put on again what was worn in them before.
        for (int other : {1, 2, 3})
            if (auto slot = partIfAny("mom.c" + n2s(other)); slot && worn_[other - 1] > 0)
                slot->gotoAndStop(worn_[other - 1]);
    }
    if (auto slot = part("mom.c" + n2s(n))) slot->gotoAndStop(option);
}

void level8::sparkleOver(const DisplayObject& target) {
    auto sparkle = part<DisplayObject>("sparkle_mc");
    if (!sparkle) return;
    // The bounds are taken in this scene's coordinates, and the sparkle goes to their centre: x
    // 400 and width 300 give 550.
    auto b = target.getBounds(this);
    sparkle->setPosition(b.x + b.width / 2, b.y + b.height / 2);
    // The last run ended enlarged, transparent and hidden, so scale, alpha and visibility are all
    // reset before the tween starts again.
    sparkle->setScaleX(kSparkleFrom);
    sparkle->setScaleY(kSparkleFrom);
    sparkle->setAlpha(1);
    sparkle->setVisible(true);
    raiseToTop(sparkle.get());
    tweenTo(sparkle, kSparkleSeconds,
            {{TweenProp::ScaleX, kSparkleTo}, {TweenProp::ScaleY, kSparkleTo}, {TweenProp::Alpha, 0}},
            [this] { show("sparkle_mc", false); });
}

void level8::bringDoneIntoView() {
    if (auto done = part<DisplayObject>("done_btn")) tweenTo(done, 1.0, {{TweenProp::Y, kDoneInY}});
}

void level8::finalScreen() {
    auto* h = host();
    if (!h) return;
    donePress_.cancel();  // the final screen is built once
    h->blastFun();
    // The final screen has a more games button of its own, so the host's is hidden until replay
    // shows it again.
    if (auto* more = h->moreGamesButton()) more->setVisible(false);
    if (auto more = part<Sprite>("more_btn"))
        morePress_ = more->addEventListener(
            events::Click,
            [this](Event& e) {
                if (auto* hh = host()) hh->btnLinkHandler(e);
            },
            scope());
    if (auto p = part<DisplayObject>("panel")) tweenTo(p, 1.0, {{TweenProp::X, kCategoryPanelOutX}});
    if (auto p = part<DisplayObject>("panel1")) tweenTo(p, 1.0, {{TweenProp::X, kOptionPanelOutX}});
    if (auto d = part<DisplayObject>("done_btn")) tweenTo(d, 1.0, {{TweenProp::Y, kDoneOutY}});
    for (const char* name : {"more_btn", "again_btn", "rateus_btn"})
        if (auto o = part<DisplayObject>(name)) tweenTo(o, kFinalSlideSeconds, {{TweenProp::X, kControlsInX}});
    if (auto banner = partIfAny<DisplayObject>("orbicastMc"))
        tweenTo(banner, kFinalSlideSeconds, {{TweenProp::X, kBannerInX}});
    show("party_mc", true);
    auto* ads = h->adManager();
    if (ads && ads->isSupported()) {
        platform::logPrintf("showing chartboost\n");
        // The first network's banner is hidden before the second network's interstitial is asked
        // for. Where the first network is unsupported, neither step runs.
        ads->setVisibility(false);
        requestInterstitial();
    }
    if (auto again = part<Sprite>("again_btn"))
        againPress_ = again->addEventListener(
            events::MouseDown, [this](Event&) { replay(); }, scope());
}

void level8::requestInterstitial() {
    auto* h = host();
    ChartboostAs* network = h ? h->chartBoost() : nullptr;
    auto* sdk = network ? network->getChartboostInstance() : nullptr;
    if (!sdk) return;  // not ready (or never, without consent to interest-based adverts)
    // The flag first: the advert taking the foreground must not open the leave dialog.
    h->setChartBoostInterstitial(true);
    sdk->showInterstitial(platform::InterstitialCache::kDefaultLocation);
}

// The press is cancelled first, so a second one cannot restart the game again. The level is set
// before the start page opens, and goToStartPage stays last because the scene goes with it:
// nothing after it may use the scene's members.
void level8::replay() {
    auto* h = host();
    if (!h) return;
    againPress_.cancel();
    if (auto* more = h->moreGamesButton()) more->setVisible(true);
    h->setLev(kStartLevel);
    h->goToStartPage();  // the page's level container goes with the scene in it
}

}  // namespace lullen::game
