#pragma once
// The ad manager of the first network. This build has no advertising SDK, so the manager answers as
// its unsupported path does: no adverts, and a request to show one ends at once in "FAILED_LOAD".
#include <string>

#include "engine/core/EventDispatcher.h"

namespace lullen::engine {
class Runtime;
class Stage;
}  // namespace lullen::engine

namespace lullen::game {

/// The ad manager; its events are "SCREEN_DISMISSED" and "FAILED_LOAD".
class AdMobAsV3 : public engine::EventDispatcher {
public:
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";

    AdMobAsV3(engine::Runtime& rt, std::string androidBannerId, std::string androidInterstitialId,
              std::string iosBannerId, std::string iosInterstitialId, double stageWidth, double stageHeight,
              bool isChildDirected, bool testEnabled, bool preloadInterstital);

    /// Whether adverts can be shown on this device.
    bool isSupported() const { return false; }
    /// Shows an interstitial (with the loading overlay first); without adverts: "FAILED_LOAD" on the next tick.
    void showInterstitialAd(bool withLoading);
    /// Shows or hides the banner.
    void setVisibility(bool visible) { bannerVisible_ = visible; }
    bool bannerVisible() const { return bannerVisible_; }
    /// Removes the banner.
    void destroyAd() { bannerVisible_ = false; }

private:
    engine::Runtime& rt_;
    engine::Scope scope_;
    bool bannerVisible_ = false;
};

}  // namespace lullen::game
