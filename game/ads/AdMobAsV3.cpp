/*
 * Asks for interstitials, a banner and rewarded videos once consent is settled, shows them over
 * the stage and reports the outcome through dispatched events. The constructor picks the ad units
 * and setUp, run once, creates the ad objects. From then on showAds_ is the main switch: it goes
 * off when the app is left and on again at the return, and the load and show calls turn back while
 * it is off. An interstitial may be preloaded or polled by a timer, and may be led in by a loading
 * screen and covered by a black rectangle. Timers, tweens and lifecycle listeners hang on scope_,
 * which the destructor cancels.
 */
#include "game/ads/AdMobAsV3.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/display/PathLookup.h"
#include "engine/display/Shape.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "game/privacy/BootUp.h"
#include "game/run/GameContext.h"
#include "game/run/RunRegistry.h"
#include "platform/log/Log.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr double kFadeDelayMs = 900;
constexpr double kFadeSeconds = 0.1;
constexpr std::uint32_t kStripColor = 16047656;  // F4DE28
constexpr double kLoadingSeconds = 3;

// Only the size of r is used: the shape is drawn from its own origin, so the caller has to set the
// position.
std::shared_ptr<Shape> blackRect(const Rect& r, std::uint32_t color = 0x000000) {
    RectDrawing::Style s;
    s.fill = color;
    return std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, r.width, r.height}, s));
}

// Null or parentless objects are accepted, so clean-up may run more than once. The caller's
// pointer still holds the object afterwards.
void detach(const std::shared_ptr<DisplayObject>& o) {
    if (o)
        if (auto* p = o->parent()) p->removeChild(o.get());
}

// Having a parent is enough here, because the objects asked about are added directly to the stage.
bool onStage(const std::shared_ptr<DisplayObject>& o) { return o && o->parent() != nullptr; }
}  // namespace

// Static, so the count of interstitials shown and its maximum come from the current run and not
// from one object.
AdMobAsV3::ClassState& AdMobAsV3::classState() { return RunRegistry::current().get<ClassState>(); }

AdMobAsV3::AdMobAsV3(GameContext& ctx, std::string androidBannerId, std::string androidInterstitialId,
                     std::string iosBannerId, std::string iosInterstitialId, double, double, bool, bool testEnabled,
                     bool preloadInterstital, std::string ios_app_id, std::string androidRewardId,
                     std::string iosRewardId)
    : ctx_(ctx),
      rt_(ctx.runtime),
      sdk_(makeAdNetworkStack(ctx, ctx.options.adsBase)),
      caps_(ctx.device.screenInches(), platform::kTabletMinInches),
      stageW_(ctx.runtime.stage().stageWidth()),
      stageH_(ctx.runtime.stage().stageHeight()),
      iosAppId_(std::move(ios_app_id)),
      preload_(preloadInterstital) {
    classState().init = true;
    bool ios = ctx.device.manufacturer.find("iOS") != std::string::npos;
    const Options& o = ctx.options;
    // Test mode replaces all three ids whatever the platform; otherwise the manufacturer string
    // decides between the iOS and the Android ones.
    if (testEnabled) {
        bannerId_ = o.admobTestBanner;
        interstitialId_ = o.admobTestInterstitial;
        rewardId_ = o.admobTestRewarded;
    } else {
        bannerId_ = ios ? iosBannerId : androidBannerId;
        interstitialId_ = ios ? iosInterstitialId : androidInterstitialId;
        rewardId_ = ios ? iosRewardId : androidRewardId;
    }
    if (!isSupported()) {
        log("AdMob is not supported on this platform.");
        return;
    }
    auto& gate = BootUp::instance();
    // Consent may be settled already or still to come. Until setUp has run there are no ad
    // objects, and the show methods end in their null branches. The listener has a scope of its
    // own, so setUp can drop it without touching scope_.
    if (gate.isInit()) {
        setUp();
    } else {
        gate.addEventListener(
            BootUp::CONSENT_ACQUIRE, [this](Event&) { setUp(); }, gateScope_);
    }
}

AdMobAsV3::~AdMobAsV3() {
    // Cancelled first, because the callbacks in this scope hold this object. The loading clip, the
    // cover and the band are then taken off, since the stage would otherwise go on showing them.
    scope_.cancelAll();
    detach(loading_);
    detach(cover_);
    removeBand();
}

bool AdMobAsV3::isSupported() const { return sdk_.network->isSupported(); }

void AdMobAsV3::log(const std::string& message) const { platform::logPrintf("[AdMob] %s\n", message.c_str()); }

// --- set-up and requests -------------------------------------------------------------------------

void AdMobAsV3::setUp() {
    // A repeated consent event must not create the ad objects and lifecycle listeners a second
    // time.
    if (setUp_) return;
    setUp_ = true;
    auto& gate = BootUp::instance();
    log(std::string("consent acquired with IBA value : ") + (gate.isIBA() ? "true" : "false"));
    gateScope_.cancelAll();
    log("Init AdMob...");
    auto& net = *sdk_.network;
    net.initialize(iosAppId_);
    if (net.interstitialsSupported()) {
        interstitial_ = net.createInterstitial();
        interstitial_->setAdUnitId(interstitialId_);
        // The handlers go on before the first load, so its outcome is not missed.
        attachInterstitialHandlers();
        if (preload_) {
            log("preloading interstitial");
            loadInterstitialAd(false, 0, true);
        }
    }
    // The rewarded video is loaded at once whatever preload_ says, because showRewardAd shows only
    // a video that is already loaded. The banner below is merely created; showAd loads it.
    if (!rewardId_.empty() && net.rewardedSupported()) {
        rewardedVideoAd_ = net.createRewarded();
        rewardedVideoAd_->setAdUnitId(rewardId_);
        attachRewardedHandlers();
        rewardedVideoAd_->load(newRequest());
    }
    if (!bannerId_.empty()) {
        adView_ = net.createBanner();
        adView_->setAdUnitId(bannerId_);
    }
    auto& life = rt_.lifecycle();
    life.addEventListener(
        events::Deactivate,
        [this](Event&) {
            log("onDeactivate AdMob");
            // Two flags with different jobs: showAds_ stops new requests and shows, while
            // deactivateMode_ makes the waiting timer and the loading bar stand still instead of
            // running out.
            showAds_ = false;
            deactivateMode_ = true;
        },
        scope_);
    life.addEventListener(
        events::Exiting,
        [this](Event&) {
            log("onExiting AdMob");
            showAds_ = false;
        },
        scope_);
    life.addEventListener(
        events::Activate, [this](Event&) { onActivate(); }, scope_);
}

platform::AdRequest AdMobAsV3::newRequest() {
    auto& gate = BootUp::instance();
    std::string rating = gate.getContentRating();
    // The last non-empty rating is kept, so a request made while the gate reports none still
    // carries the earlier one.
    if (!rating.empty() && rating != keptRating_) keptRating_ = rating;
    log("Content Rating : " + keptRating_);
    platform::AdRequestBuilder b;
    b.setHighestContentRating(keptRating_);
    // The EU case is asked first: where both apply, the request is marked as under the age of
    // consent and not as child-directed.
    if (gate.isCoppaEU()) {
        b.setUnderAgeOfConsent(true);
        log("COPPA EU served");
    } else if (gate.isCoppa()) {
        b.setChildDirected(true);
        log("COPPA served");
    } else {
        log("IBA served");
    }
    // Without consent to interest-based advertising a request asks for non-personalised adverts only (the
    // network then also gets no device identifier).
    if (!gate.isIBA()) b.addNetworkExtra("npa", "1");
    for (const auto& d : ctx_.options.admobTestDevices) b.addTestDevice(d);
    return b.build();
}

// --- lifecycle -------------------------------------------------------------------------------------

void AdMobAsV3::onActivate() {
    log("onActivate AdMob");
    // The time and both flags are set before any event goes out, so a listener that answers
    // FAILED_LOAD with a new request is not turned away by showAds_.
    lastActivation_ = rt_.clock().now();
    showAds_ = true;
    deactivateMode_ = false;
    // A wait that was running when the app was left is given up on the return, and its caller is
    // told by both events.
    if (timerSlot_.active()) {
        timerSlot_.cancel();
        dispatch(FAILED_LOAD);
        dispatch(TIMER_ENDED);
    }
    // Read and cleared in one step, so one return reports the failure once, and a request made by
    // the listener starts with a clean flag.
    if (std::exchange(failOnActivate_, false)) {
        log("interstitial asked for in the background: none on the return");
        dispatch(FAILED_LOAD);
    }
}

// Strictly more than the delay must have passed since the last return to the app. A show asked for
// sooner is treated like an advert that is not ready.
bool AdMobAsV3::guardPassed(double delay) const { return rt_.clock().now() - lastActivation_ > delay; }

// --- interstitials ---------------------------------------------------------------------------------

void AdMobAsV3::attachInterstitialHandlers() {
    platform::AdListener l;
    l.loaded = [this] { log("Interstitial Received"); };
    l.failed = [this](int code) {
        log("ERROR receiving Interstitial Ad, error code: '" + std::to_string(code) + "'");
        // A failure takes the loading screen away at once, without the fade, and releases the keys
        // it was holding back.
        dispatch(FAILED_LOAD);
        removeLoadingNow();
    };
    l.opened = [this] {
        log("Interstitial Opened");
        loadingKeys_.cancel();  // the advert takes the keys from here
        dispatch(SCREEN_PRESENTED);
        log("Adding black transition scene");
        // A cover left from an earlier advert is taken off first, so at most one lies on the stage
        // from here.
        detach(cover_);
        cover_ = blackRect({0, 0, stageW_, stageH_});
        cover_->setName("transitionRec");
        rt_.stage().addChild(cover_);
        // Only the clip's texts and movie clips are hidden; its other children, such as plain
        // shapes, stay.
        if (onStage(loading_))
            for (const auto& c : loading_->children())
                if (dynamic_cast<TextField*>(c.get()) || dynamic_cast<MovieClip*>(c.get())) c->setVisible(false);
    };
    l.closed = [this] {
        log("Interstitial Closed.");
        dispatch(SCREEN_DISMISSED);
        if (preload_) {
            // loadInterstitialAd returns at once while showAds_ is off, so it is switched on
            // before the next preload.
            showAds_ = true;
            log("preloading next interstitial");
            loadInterstitialAd(false, 0, true);
        }
        // With a loading clip the way back takes about 2 s: 900 ms wait and 100 ms fade for the
        // clip, then the same for the cover. Without one only the cover's second is left.
        if (onStage(loading_)) {
            fadeLoadingThenClose();
        } else {
            rt_.timers().after(
                kFadeDelayMs, [this] { fadeCoverAndRemove(); }, scope_);
        }
    };
    l.leftApplication = [this] {
        log("Leave Application.");
        dispatch(LEAVE_APPLICATION);
        if (preload_) {
            log("preloading next interstitial");
            loadInterstitialAd(false, 0, true);
        }
    };
    interstitial_->setListener(std::move(l));
}

void AdMobAsV3::loadInterstitialAd(bool autoDisplay, double maxDelaySecond, bool preload) {
    // Returns without an event, unlike the refusals below, which send FAILED_LOAD.
    if (!showAds_) return;
    if (!interstitial_) {
        log("Interstitials Ad not supported");
        dispatch(FAILED_LOAD);
        return;
    }
    auto& state = classState();
    // The limit covers preloads too: with a maximum of 3 and three shown, nothing more is
    // requested.
    if (state.interstialShowedUp >= state.interstialShowedUpMax) {
        log("reached Maximum Interstitial Limit");
        dispatch(FAILED_LOAD);
        return;
    }
    // A preload only fetches the advert. It starts no timer and shows nothing; a later call has to
    // do that.
    if (!autoDisplay && preload) {
        if (!interstitial_->load(newRequest())) dispatch(FAILED_LOAD);
        return;
    }
    if (!autoDisplay) {
        double interval = 1000;
        if (!interstitial_->isLoaded()) {
            if (!interstitial_->load(newRequest())) {
                dispatch(FAILED_LOAD);
                return;
            }
            // Each tick is one second, so 5 allows five looks. The fraction is dropped: 4.9 gives
            // four ticks, and anything below 1 gives none, which means waiting without a limit.
            timerTicksLeft_ = static_cast<int>(maxDelaySecond);
            timerEndless_ = timerTicksLeft_ <= 0;
        } else {
            log("interstitial ready");
            // An advert already there is shown after a single tick of 3 s; if it cannot be shown
            // then, that one tick also ends the wait.
            interval = 3000;
            timerTicksLeft_ = 1;
            timerEndless_ = false;
        }
        // The slot holds one timer; a new one takes the reference without stopping the old one.
        timerSlot_ = rt_.timers().every(
            interval, [this] { waitTick(); }, scope_);
        return;
    }
    if (interstitial_->load(newRequest())) {
        ++state.interstialShowedUp;
    } else {
        dispatch(FAILED_LOAD);
    }
}

void AdMobAsV3::waitTick() {
    if (interstitial_->isLoaded() && showAds_) {
        // Cancelled before the show, so no further tick can ask for the same advert again.
        timerSlot_.cancel();
        showInterstitialAd();
        log("timer interstitial stopped");
        return;
    }
    if (deactivateMode_) {
        log("timer is extended");
        // Makes up for the decrement below, so time away does not count: with 5 ticks left it goes
        // to 6 and back to 5.
        ++timerTicksLeft_;
    } else {
        log("timer interstitial not ready");
    }
    // With one tick left the decrement reaches 0 and the wait ends with FAILED_LOAD followed by
    // TIMER_ENDED. An endless wait skips the count altogether.
    if (timerEndless_ || --timerTicksLeft_ > 0) return;
    timerSlot_.cancel();
    dispatch(FAILED_LOAD);
    dispatch(TIMER_ENDED);
    log("Timer interstitial ended");
}

bool AdMobAsV3::isInterstitialReady() {
    if (!showAds_) return false;
    if (interstitial_ && interstitial_->isLoaded()) {
        log("pending interstitial ready!");
        return true;
    }
    log("pending interstitial not ready!");
    return false;
}

void AdMobAsV3::showLoadedInterstitial() {
    // Counted only when the network accepts the show, so a refused one does not use up the limit.
    if (interstitial_->show()) ++classState().interstialShowedUp;
}

void AdMobAsV3::showInterstitialAd(bool displayLoadMc) {
    if (!showAds_) {
        // Nothing can show while the app is away; left unanswered, a break would wait for good.
        if (deactivateMode_) failOnActivate_ = true;
        return;
    }
    if (!interstitial_) {
        log("Interstitials not supported");
        dispatch(FAILED_LOAD);
        return;
    }
    log("pending interstitial showed!");
    // The banner and its band go before the interstitial comes, and DESTROY_BANNER is sent.
    destroyAd();
    if (displayLoadMc) {
        // Clears an earlier loading clip together with its frame tick and key listener, so two
        // bars cannot run at once.
        removeLoadingNow();
        loading_ = rt_.library().create("Loading");
        if (!loading_) {
            loadingNotReady();
            return;
        }
        loading_->setPosition(0, 0);
        loading_->setWidth(stageW_);
        loading_->setHeight(stageH_);
        loading_->setName("loadingMessageAd");
        rt_.stage().addChild(loading_);
        // The loading screen leads into the advert: a key now would open a dialog that the advert then hides.
        loadingKeys_ = rt_.stage().addEventListener(
            events::KeyDown, [](Event& e) { e.stopImmediatePropagation(); }, scope_,
            ListenOptions{false, StageAdPresenter::kAdvertKeyPriority});
        loadingCount_ = 0;
        loadingProgress_ = 0;
        loadingTick_ = rt_.timers().everyFrame([this] { loadingProgress(); }, scope_);
        return;
    }
    // Without a loading screen there is no time to wait: loaded, allowed and past the delay must
    // all hold now, or the call fails.
    if (interstitial_->isLoaded() && showAds_ && guardPassed(ACTIVATE_TIME_DELAY)) {
        showLoadedInterstitial();
    } else {
        log("interstitial not ready or loadinterstitial was set autodisplay to true");
        dispatch(FAILED_LOAD);
    }
}

void AdMobAsV3::loadingProgress() {
    try {
        // The bar is counted in frames: at 60 frames a second the goal is 180. Frames while the
        // app is away are not counted, so the bar resumes where it stood.
        double goal = rt_.stage().frameRate() * kLoadingSeconds;
        if (!deactivateMode_) ++loadingCount_;
        loadingProgress_ = loadingCount_ / goal;
        if (auto bar = loading_ ? findByPath(*loading_, "progress_bar.bar") : nullptr) bar->setScaleX(loadingProgress_);
        // Frame 179 of 180 gives 99 and goes on; frame 180 gives 100. Readiness is looked at only
        // then, so an advert still loading has the whole length of the bar to arrive.
        if (std::floor(loadingProgress_ * 100) < 100) return;
        // Stopped before the advert is shown, or each later frame would try to show it again.
        loadingTick_.cancel();
        if (interstitial_->isLoaded() && showAds_ && guardPassed(ACTIVATE_TIME_DELAY)) {
            showLoadedInterstitial();  // the loading clip stays beneath the advert
        } else {
            loadingNotReady();
        }
    } catch (const std::exception&) {
        log("showLoadingCallBack error");
        try {
            // Stops the tick, so a failing step is not repeated on each frame. The inner try keeps
            // a second exception from leaving the frame callback.
            loadingTick_.cancel();
            loadingNotReady();
        } catch (const std::exception&) {
            log("showLoadingCallBack error sublevel");
        }
    }
}

void AdMobAsV3::loadingNotReady() {
    log("interstitial not ready or loadinterstitial was set autodisplay to true");
    // The keys are freed and the events sent at once, while the clip still stays for its 900 ms
    // and then fades.
    loadingKeys_.cancel();
    dispatch(FAILED_LOAD);
    dispatch(TIMER_ENDED);
    if (onStage(loading_)) {
        auto clip = loading_;
        rt_.timers().after(
            kFadeDelayMs,
            [this, clip] {
                rt_.tweens().to(
                    clip, kFadeSeconds, {{TweenProp::Alpha, 0}}, [this] { closeMcLoading(); }, Ease::Linear, scope_);
            },
            scope_);
    }
}

void AdMobAsV3::fadeLoadingThenClose() {
    // The callbacks hold the clip themselves, so it lives until the fade is over even if loading_
    // lets go of it.
    auto clip = loading_;
    rt_.timers().after(
        kFadeDelayMs,
        [this, clip] {
            platform::logPrintf("start tweening\n");
            rt_.tweens().to(
                clip, kFadeSeconds, {{TweenProp::Alpha, 0}}, [this] { closeMcLoading(); }, Ease::Linear, scope_);
        },
        scope_);
}

// The cover's fade is scheduled before the clip is removed, so the cover outlasts the clip by 900
// ms. When no advert opened there may be no cover, and fadeCoverAndRemove then only logs.
void AdMobAsV3::closeMcLoading() {
    log("closeMcLoading called");
    try {
        rt_.timers().after(
            kFadeDelayMs, [this] { fadeCoverAndRemove(); }, scope_);
    } catch (const std::exception&) {
        log("error closeMcLoading");
    }
    removeLoadingNow();
}

void AdMobAsV3::fadeCoverAndRemove() {
    if (!onStage(cover_)) {
        log("transitionRec doesnt exist");
        return;
    }
    // The fade works on its own reference, because another advert may put a new cover into cover_
    // meanwhile. The old one is taken off in any case, but cover_ is cleared only if it still
    // names the same object.
    auto cover = cover_;
    rt_.tweens().to(
        cover, kFadeSeconds, {{TweenProp::Alpha, 0}},
        [this, cover] {
            if (!onStage(cover)) {
                log("transitionRec doesnt exist");
                return;
            }
            detach(cover);
            if (cover_ == cover) cover_.reset();
        },
        Ease::Linear, scope_);
}

void AdMobAsV3::removeLoadingNow() {
    // The tick and the key listener stop before the clip is disposed of, so neither acts on a clip
    // that is gone. With no clip the call ends after that, which lets other methods use it freely
    // as a reset.
    loadingTick_.cancel();
    loadingKeys_.cancel();
    if (!loading_) return;
    loading_->disposeTree();
    detach(loading_);
    loading_.reset();
}

// --- banner ----------------------------------------------------------------------------------------

void AdMobAsV3::showAd(bool top) {
    if (!showAds_) return;
    if (bannerId_.empty() || !adView_) {
        log("[WARNING] no banner Id set in constructor!");
        return;
    }
    // The listener is set before the load, so bannerLoaded hears of the arrival and can lay the
    // band.
    platform::AdListener l;
    l.loaded = [this] { bannerLoaded(); };
    l.failed = [this](int code) { log("Error receiving banner ad, error code: " + std::to_string(code)); };
    l.opened = [this] { log("Banner Opened"); };
    l.closed = [this] { log("Banner Closed."); };
    l.leftApplication = [this] {
        log("Banner Leave Application.");
        dispatch(LEAVE_APPLICATION);
        if (adView_) adView_->hide();
    };
    adView_->setListener(std::move(l));
    adView_->load(newRequest());
    adView_->setPlacement(top);
    log(top ? "->display ad top..." : "->display ad bottom center...");
    // Kept for bannerLoaded, which runs when the banner arrives and has no other way to know the
    // side.
    bannerPosition_ = top ? "top" : "bottom";
    adView_->show();
}

void AdMobAsV3::bannerLoaded() {
    log("Banner Received");
    log("Banner Dimensions: " + std::to_string(adView_->widthPx()) + " x " + std::to_string(adView_->heightPx()));
    // A refreshed banner arrives here too, perhaps with another height, so the old band is removed
    // and a new one measured.
    removeBand();
    // The stage size goes in together with the screen and banner heights in pixels, because the
    // band is drawn in stage units while the banner is measured on the device.
    auto b = bannerBand(stageW_, stageH_, ctx_.device.screen.heightPx, adView_->heightPx(), bannerPosition_ == "top",
                        SUB_BANNER_SPACE);
    band_ = blackRect(b.band);
    band_->setPosition(b.band.x, b.band.y);
    band_->setName("bannerBand");
    strip_ = blackRect(b.strip, kStripColor);
    strip_->setPosition(b.strip.x, b.strip.y);
    strip_->setName("bannerStrip");
    rt_.stage().addChild(band_);
    rt_.stage().addChild(strip_);
}

// Takes both shapes off the stage but keeps them, so putBand can bring them back; destroyAd is
// what lets go of them.
void AdMobAsV3::removeBand() {
    detach(band_);
    detach(strip_);
}

void AdMobAsV3::putBand(bool on) {
    if (!on) return removeBand();
    for (const auto& o : {band_, strip_})
        if (o && !o->parent()) rt_.stage().addChild(o);
}

void AdMobAsV3::refreshAd() {
    log("Refreshing banner ad.");
    if (adView_) adView_->load(newRequest());
}

void AdMobAsV3::destroyAd() {
    log("Destroying ad.**");
    // The banner object itself stays in adView_. The event below is sent even when there was no
    // banner to destroy.
    if (adView_) adView_->destroy();
    bannerPosition_.clear();
    removeBand();
    band_.reset();
    strip_.reset();
    dispatch(DESTROY_BANNER);
    log("->ad destroyed");
}

bool AdMobAsV3::applyVisibility(bool visibility) {
    log("Toggle visibility.");
    putBand(visibility);
    bannerVisible_ = visibility;
    // Without a banner object the result is false. The band was changed first, so a failed show
    // takes it off again and leaves no empty strip on the stage.
    bool ok = adView_ && (visibility ? adView_->show() : adView_->hide());
    if (!ok) {
        log("cant change visibility - do you have an ad loaded?");
        removeBand();
    }
    return ok;
}

void AdMobAsV3::setVisibility(bool visibility) { applyVisibility(visibility); }

void AdMobAsV3::toggleAdVisibility() {
    bool visibility = !bannerVisible_;
    // applyVisibility records the wish even when it fails, so the toggle takes it back: a failed
    // show from hidden stays hidden, and the next toggle tries to show again.
    if (!applyVisibility(visibility)) bannerVisible_ = !visibility;
}

void AdMobAsV3::timerHandlerEndDestroyBannerStart(double ms) {
    // A delay of 1000 ms is scheduled, one of 999 destroys the banner at once. In the delayed case
    // TIMER_ENDED goes out before DESTROY_BANNER; the immediate one sends no TIMER_ENDED.
    if (ms > 999) {
        log("start, timerHandlerEndDestroyBannerStart function");
        timerSlot_ = rt_.timers().after(
            ms,
            [this] {
                log("end, timerHandlerEndDestroyBanner function");
                dispatch(TIMER_ENDED);
                destroyAd();
            },
            scope_);
    } else {
        destroyAd();
        log("failed starting timerHandlerEndDestroyBannerStart function because the delay is below 1 second");
    }
}

// --- rewarded video --------------------------------------------------------------------------------

void AdMobAsV3::attachRewardedHandlers() {
    platform::AdListener l;
    l.loaded = [this] { log("Reward Received"); };
    l.failed = [this](int code) {
        log("ERROR receiving Reward Ad, error code: '" + std::to_string(code) + "'");
        dispatch(FAILED_LOAD);
    };
    l.opened = [this] {
        log("Reward Opened");
        dispatch(REWARDED_OPENED);
        // Cleared when a video opens and set again only by the rewarded callback, so at closing it
        // tells whether this video earned its reward.
        reward_ = false;
    };
    l.videoStarted = [this] {
        log("Reward video started.");
        dispatch(REWARDED_STARTED);
        reward_ = false;
    };
    l.rewarded = [this](int amount, const std::string& type) {
        log("Reward amount " + std::to_string(amount) + " won for type " + type);
        dispatch(REWARDED_REWARDED);
        // Set after the event, so a listener of REWARDED_REWARDED still reads the old value; at
        // REWARDED_CLOSED the new one is there.
        reward_ = true;
    };
    l.closed = [this] {
        log("Rewarded video closed.");
        dispatch(REWARDED_CLOSED);
        showAds_ = true;
        log("Preloading next reward");
        // A video serves for one showing, so the next is fetched as soon as this one closes.
        rewardedVideoAd_->load(newRequest());
    };
    l.leftApplication = [this] {
        log("Leave Application.");
        dispatch(LEAVE_APPLICATION);
        log("preloading next reward");
        rewardedVideoAd_->load(newRequest());
    };
    rewardedVideoAd_->setListener(std::move(l));
}

void AdMobAsV3::showRewardAd() {
    if (!showAds_) return;
    if (!rewardedVideoAd_) {
        log("Reward Ad not supported");
        dispatch(FAILED_LOAD);
        return;
    }
    // Rewarded videos have a delay of their own after a return to the app. Any of the three
    // conditions failing is reported as FAILED_LOAD, whereas a call with showAds_ off ends above
    // without an event.
    if (rewardedVideoAd_->isLoaded() && showAds_ && guardPassed(ACTIVATE_TIME_DELAY_REWARD)) {
        log("Show Reward Ad");
        rewardedVideoAd_->show();
    } else {
        dispatch(FAILED_LOAD);
        log("The rewarded video is not yet preloaded!");
    }
}

// Values are read at the moment of asking, and an unknown name gives no value. "interstitialReady"
// asks the advert alone, so it can be true while isInterstitialReady says no because showAds_ is
// off.
std::optional<ScenarioValue> AdMobAsV3::field(const std::string& name) const {
    const auto& s = classState();
    if (name == "interstialShowedUp") return double(s.interstialShowedUp);
    if (name == "interstialShowedUpMax") return double(s.interstialShowedUpMax);
    if (name == "isInit") return s.init;
    if (name == "isSupported") return isSupported();
    if (name == "showAds") return showAds_;
    if (name == "deactivateMode") return deactivateMode_;
    if (name == "bannerVisible") return bannerVisible_;
    if (name == "bannerPosition") return bannerPosition_;
    if (name == "contentRating") return keptRating_;
    if (name == "interstitialReady") return interstitial_ && interstitial_->isLoaded();
    if (name == "loading") return onStage(loading_);
    if (name == "cover") return onStage(cover_);
    if (name == "loadingProgress") return loadingProgress_;
    if (name == "didReceiveReward") return reward_;
    return std::nullopt;
}

}  // namespace lullen::game
