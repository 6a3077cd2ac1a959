/*
 * Drives one interstitial network from consent to advert callbacks. The constructor builds the SDK
 * object but holds back its start until the consent gate is initialised; start() then runs once
 * and, if interest-based advertising is allowed, starts the SDK, whose initialisation callback
 * announces readiness and begins caching. After that the callbacks keep two things in step with
 * the advert: the host's interstitial flag and its sound, which a click mutes and either a close
 * or a return to the app restores.
 */
#include "game/ads/ChartboostAs.h"

#include <cstdio>

#include "engine/runtime/Runtime.h"
#include "game/privacy/BootUp.h"
#include "game/run/GameContext.h"
#include "platform/log/Log.h"

namespace lullen::game {

using namespace lullen::engine;

// The stack is built in the initialiser list because the SDK object made in the body takes a
// reference to its network and copies its support flag.
ChartboostAs::ChartboostAs(GameContext& ctx, std::string androidAppId, std::string androidSigId, std::string iosAppId,
                           std::string iosSigId, ChartboostHost& rootMc)
    : ctx_(ctx),
      androidAppId_(std::move(androidAppId)),
      androidSigId_(std::move(androidSigId)),
      iosAppId_(std::move(iosAppId)),
      iosSigId_(std::move(iosSigId)),
      root_(rootMc),
      stack_(makeAdNetworkStack(ctx, ctx.options.ads2Base)) {
    // The local network stands in for the Android SDK when the run uses the simulated SDKs.
    sdk_ = std::make_unique<platform::LocalInterstitialCache>(ctx.http, *stack_.network, ctx.options.ads2Base,
                                                              stack_.network->isSupported());
    // The gate may already be initialised when this object is made, so that case starts at once
    // instead of waiting for the event.
    auto& gate = BootUp::instance();
    if (gate.isInit()) {
        start();
    } else {
        gate.addEventListener(
            BootUp::CONSENT_ACQUIRE, [this](Event&) { start(); }, gateScope_);
    }
}

ChartboostAs::~ChartboostAs() = default;

// Dropping the gate listener first keeps a repeated consent event from starting the SDK twice.
// Without interest-based advertising the method returns with started_ and ready_ still false, so
// getChartboostInstance() stays null.
void ChartboostAs::start() {
    auto& gate = BootUp::instance();
    platform::logPrintf("[Chartboost] consent acquired with IBA value : %s\n", gate.isIBA() ? "true" : "false");
    gateScope_.cancelAll();
    if (!gate.isIBA()) return;  // off for the whole run, whatever the consent says later
    // Only initialisation matters at this stage. The listener is installed before the SDK's start
    // call so that the callback cannot be missed.
    platform::InterstitialCacheListener l;
    l.didInitialize = [this] { initialized(); };
    sdk_->setListener(std::move(l));
    if (sdk_->isAndroid()) {
        // The application id and signature stay out of the log.
        platform::logPrintf("[Chartboost] starting the network (Android)\n");
        started_ = true;
        sdk_->start(androidAppId_, androidSigId_);
    } else if (sdk_->isIOS()) {
        platform::logPrintf("[Chartboost] starting the network (iOS)\n");
        started_ = true;
        sdk_->start(iosAppId_, iosSigId_);
    }
}

// ready_ is set before INIT_READY goes out, so a handler of that event can already fetch the
// service through getChartboostInstance().
void ChartboostAs::initialized() {
    platform::logPrintf("[Chartboost] Chartboost initialized\n");
    ready_ = true;
    dispatch(INIT_READY);
    sdk_->cacheInterstitial(platform::InterstitialCache::kDefaultLocation);
    sdk_->setAutoCacheAds(true);
    // This listener replaces the one from start(), and its didInitialize is left unset.
    platform::InterstitialCacheListener l;
    l.didDismiss = [this](const std::string& loc) { chartboostDismissedBck(loc); };
    l.didClose = [this](const std::string& loc) { chartboostClosedBck(loc); };
    l.didClick = [this](const std::string& loc) { chartboostClickedBck(loc); };
    l.didFailToLoad = [this](const std::string& loc, int e) { chartboostFailedBck(loc, e); };
    l.didCache = [this](const std::string& loc) { chartboostDidCacheInterstitial(loc); };
    sdk_->setListener(std::move(l));
}

void ChartboostAs::chartboostDismissedBck(const std::string&) {
    platform::logPrintf("[ChartBoost] dismissed interstitial\n");
    platform::logPrintf("[ChartBoost] root Mainclass chartBoostInterstitial %s\n",
                        root_.chartBoostInterstitial() ? "true" : "false");
    root_.setChartBoostInterstitial(false);
}

// Sound comes back only if a click muted it; an advert closed without a click leaves the host's
// sound setting alone.
void ChartboostAs::chartboostClosedBck(const std::string&) {
    platform::logPrintf("[ChartBoost] closed interstitial\n");
    root_.setChartBoostInterstitial(false);
    if (chartboostMuteSound_) {
        root_.activateSound(true);
        chartboostMuteSound_ = false;
    }
}

// Mutes the host while the player is away. Whichever comes first, the close callback or the next
// Activate event, turns the sound on and clears chartboostMuteSound_, so the other one does
// nothing to it.
void ChartboostAs::chartboostClickedBck(const std::string&) {
    platform::logPrintf("[ChartBoost] clicked interstitial\n");
    root_.activateSound(false);
    chartboostMuteSound_ = true;
    // A second click before the app returns replaces the pending Activate listener instead of
    // adding another.
    activateScope_.cancelAll();
    ctx_.runtime.lifecycle().addEventListener(
        events::Activate, [this](Event&) { chartboostOnActivate(); }, activateScope_);
}

void ChartboostAs::chartboostOnActivate() {
    activateScope_.cancelAll();  // once
    if (chartboostMuteSound_) {
        root_.activateSound(true);
        chartboostMuteSound_ = false;
    }
}

// Clears the flag on a failed load too, so the host does not go on believing an advert is up.
void ChartboostAs::chartboostFailedBck(const std::string&, int) {
    platform::logPrintf("[ChartBoost] failed interstitial\n");
    root_.setChartBoostInterstitial(false);
}

void ChartboostAs::chartboostDidCacheInterstitial(const std::string&) {
    platform::logPrintf("[ChartBoost] Interstitial cached\n");
}

std::optional<ScenarioValue> ChartboostAs::field(const std::string& name) const {
    if (name == "started") return started_;
    if (name == "ready") return ready_;
    if (name == "chartboostMuteSound") return chartboostMuteSound_;
    // Asked of the SDK at the time of the call, unlike the other fields, which are flags kept
    // here.
    if (name == "cached") return sdk_->hasInterstitial(platform::InterstitialCache::kDefaultLocation);
    return std::nullopt;
}

}  // namespace lullen::game
