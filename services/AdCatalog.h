#pragma once
// The local ad networks' answers: house adverts for the promotion catalogue's games, one address family per
// network ("ads/" for the first, "ads2/" for the second), taken in turn so that successive adverts differ.
#include <atomic>
#include <string>

namespace lullen::services {

class PromoCatalog;

/// Builds the JSON answers of the ad routes from the promoted games.
class AdCatalog {
public:
    explicit AdCatalog(const PromoCatalog& games) : games_(games) {}

    /// Whether `route` is one of the ad routes ("ads/interstitial", "ads/banner", "ads/rewarded",
    /// "ads2/start", "ads2/interstitial").
    static bool isAdRoute(const std::string& route);

    /// The answer of an ad route: {"fill", "title", "market_url", "image_url", "color", "height_px",
    /// "seconds", "reward_amount", "reward_type"}, or {"started": true} for "ads2/start".
    std::string answer(const std::string& route, const std::string& imagesBase);

private:
    const PromoCatalog& games_;
    std::atomic<unsigned> next_{0};
};

}  // namespace lullen::services
