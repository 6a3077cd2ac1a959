#pragma once
// The second ad network's wrapper: starts the network's SDK once the consent gate has closed, and only with
// interest-based advertising; keeps an interstitial cached; keeps the host's `chartBoostInterstitial` in step
// with the advert on the screen, and mutes the host while the player follows an advert out of the game.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/scenario/ScenarioValue.h"
#include "game/ads/AdPlatform.h"
#include "platform/ads/InterstitialCache.h"

namespace lullen::game {

struct GameContext;

/// What the wrapper needs of the host's root clip.
class ChartboostHost {
public:
    virtual ~ChartboostHost() = default;
    virtual bool chartBoostInterstitial() const = 0;
    virtual void setChartBoostInterstitial(bool on) = 0;
    virtual void activateSound(bool on) = 0;
};

/// The class "ChartboostAs"; "INIT_READY" announces that the network is ready.
class ChartboostAs : public engine::EventDispatcher {
public:
    static constexpr const char* INIT_READY = "INIT_READY";

    ChartboostAs(GameContext& ctx, std::string androidAppId, std::string androidSigId, std::string iosAppId,
                 std::string iosSigId, ChartboostHost& rootMc);
    ~ChartboostAs() override;

    /// The network's service object once it is ready; null before (and for good without consent).
    platform::InterstitialCache* getChartboostInstance() const { return ready_ ? sdk_.get() : nullptr; }

    void chartboostDismissedBck(const std::string& location);
    void chartboostClosedBck(const std::string& location);
    void chartboostClickedBck(const std::string& location);
    void chartboostFailedBck(const std::string& location, int error);
    void chartboostDidCacheInterstitial(const std::string& location);
    void chartboostOnActivate();

    /// A field by name for scenarios: started, ready, chartboostMuteSound, cached.
    std::optional<engine::ScenarioValue> field(const std::string& name) const;
    /// The advert on the screen, or null.
    engine::MovieClip* shownAdvert() const { return stack_.presenter->fullScreen(); }

private:
    void start();
    void initialized();

    GameContext& ctx_;
    std::string androidAppId_, androidSigId_, iosAppId_, iosSigId_;
    ChartboostHost& root_;
    AdNetworkStack stack_;
    std::unique_ptr<platform::LocalInterstitialCache> sdk_;
    bool started_ = false;
    bool ready_ = false;
    bool chartboostMuteSound_ = false;
    engine::Scope scope_, gateScope_, activateScope_;
};

}  // namespace lullen::game
