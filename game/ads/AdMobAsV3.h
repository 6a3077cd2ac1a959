#pragma once
// The ad manager of the first network: interstitials with a three-second loading screen before them and a
// black cover behind them, a banner with its backing band, and rewarded video; every request carries the
// content rating and child-protection tags of the consent decision. It touches the SDK only once the
// consent gate has closed.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/display/MovieClip.h"
#include "engine/scenario/ScenarioValue.h"
#include "game/ads/AdPlatform.h"
#include "game/ads/BannerBand.h"
#include "platform/ads/AdNetwork.h"

namespace lullen::engine {
class Runtime;
class Shape;
}  // namespace lullen::engine

namespace lullen::game {

struct GameContext;

/// The class "AdMobAsV3".
class AdMobAsV3 : public engine::EventDispatcher {
public:
    static constexpr const char* DESTROY_BANNER = "DESTROY_BANNER";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* LEAVE_APPLICATION = "LEAVE_APPLICATION";
    static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
    static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
    static constexpr const char* REWARDED_OPENED = "REWARDED_OPENED";
    static constexpr const char* REWARDED_STARTED = "REWARDED_STARTED";
    static constexpr const char* REWARDED_REWARDED = "REWARDED_REWARDED";
    static constexpr const char* REWARDED_CLOSED = "REWARDED_CLOSED";
    static constexpr double ACTIVATE_TIME_DELAY = 7000;
    static constexpr double ACTIVATE_TIME_DELAY_REWARD = 2000;
    static constexpr int SUB_BANNER_SPACE = 16;

    /// The class-wide counters of one run, an entry of the run's registry.
    struct ClassState {
        int interstialShowedUp = 0;     ///< interstitials shown this run (and auto-display loads)
        int interstialShowedUpMax = 8;  ///< the cap on that count
        bool init = false;              ///< a manager has been constructed
    };
    static ClassState& classState();
    static bool isInit() { return classState().init; }

    /// Reads the stage's own size; `stageWidth`, `stageHeight` and `isChildDirected` are accepted and ignored.
    AdMobAsV3(GameContext& ctx, std::string androidBannerId = "", std::string androidInterstitialId = "",
              std::string iosBannerId = "", std::string iosInterstitialId = "", double stageWidth = 700,
              double stageHeight = 500, bool isChildDirected = false, bool testEnabled = false,
              bool preloadInterstital = true, std::string ios_app_id = "", std::string androidRewardId = "",
              std::string iosRewardId = "");
    ~AdMobAsV3() override;

    /// Whether the advertising SDK exists on this platform.
    bool isSupported() const;
    void loadInterstitialAd(bool autoDisplay = true, double maxDelaySecond = 0, bool preload = false);
    bool isInterstitialReady();
    void showInterstitialAd(bool displayLoadMc = false);
    void setPreloadInterstitial(bool value) { preload_ = value; }

    void showAdTop() { showAd(true); }
    void showAdBottom() { showAd(false); }
    void refreshAd();
    void destroyAd();
    void setVisibility(bool visibility);
    void toggleAdVisibility();
    void timerHandlerEndDestroyBannerStart(double destroyAdDelayMilliSecond = 0);

    void showRewardAd();
    bool didReceiveReward() const { return reward_; }

    double getScreenInche() const { return caps_.screenInches(); }
    bool isTablet() const { return caps_.isTablet(); }

    // State, for the host and scenarios.
    bool showAds() const { return showAds_; }
    bool deactivateMode() const { return deactivateMode_; }
    bool bannerVisible() const { return bannerVisible_; }
    const std::string& contentRating() const { return keptRating_; }
    /// A manager field by name for scenarios (nullopt when there is none).
    std::optional<engine::ScenarioValue> field(const std::string& name) const;
    /// The creative on the screen (the house advert), or null.
    engine::MovieClip* shownAdvert() const { return sdk_.presenter->fullScreen(); }

private:
    void setUp();
    platform::AdRequest newRequest();
    void attachInterstitialHandlers();
    void attachRewardedHandlers();
    void onActivate();
    void waitTick();
    void loadingProgress();
    void loadingNotReady();
    bool guardPassed(double delay) const;
    void showLoadedInterstitial();
    void fadeLoadingThenClose();
    void closeMcLoading();
    void fadeCoverAndRemove();
    void removeLoadingNow();
    void showAd(bool top);
    void bannerLoaded();
    void removeBand();
    void putBand(bool on);
    bool applyVisibility(bool visibility);
    void log(const std::string& message) const;

    GameContext& ctx_;
    engine::Runtime& rt_;
    AdNetworkStack sdk_;
    platform::DeviceCapabilities caps_;
    double stageW_, stageH_;
    std::string bannerId_, interstitialId_, rewardId_, iosAppId_;
    bool preload_;
    bool showAds_ = true;
    bool deactivateMode_ = false;
    /// An interstitial was asked for while the app was in the background: the return answers it with
    /// "FAILED_LOAD" (none may show so soon after an activation), so the caller waiting for it goes on.
    bool failOnActivate_ = false;
    double lastActivation_ = 0;
    bool bannerVisible_ = true;
    std::string bannerPosition_;
    bool reward_ = false;
    // A children's game asks for general-audience adverts until the consent script names a rating.
    std::string keptRating_ = "G";
    bool setUp_ = false;

    std::unique_ptr<platform::FullScreenAd> interstitial_, rewardedVideoAd_;
    std::unique_ptr<platform::BannerView> adView_;

    engine::Handle timerSlot_;
    int timerTicksLeft_ = 0;  // 0: the wait ticks until stopped
    bool timerEndless_ = false;

    std::shared_ptr<engine::MovieClip> loading_;
    int loadingCount_ = 0;
    double loadingProgress_ = 0;
    engine::Handle loadingTick_, loadingKeys_;
    std::shared_ptr<engine::Shape> band_, strip_, cover_;

    engine::Scope scope_, gateScope_;
};

}  // namespace lullen::game
