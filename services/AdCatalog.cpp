/*
 * Turns promoted games into ad answers: isAdRoute() says which routes belong here, and answer()
 * takes the next game from one counter that both networks and all formats share.
 */
#include "services/AdCatalog.h"

#include <nlohmann/json.hpp>

#include "services/PromoCatalog.h"

namespace lullen::services {

namespace {
constexpr int kBannerHeightPx = 50;
constexpr int kRewardedSeconds = 5;
}  // namespace

bool AdCatalog::isAdRoute(const std::string& route) {
    return route == "ads/interstitial" || route == "ads/banner" || route == "ads/rewarded" || route == "ads2/start" ||
           route == "ads2/interstitial";
}

std::string AdCatalog::answer(const std::string& route, const std::string& imagesBase) {
    if (route == "ads2/start") return R"({"started":true})";
    const auto& games = games_.games();
    // Without games the answer is "no fill", which also keeps the modulo below from dividing by
    // zero.
    if (games.empty()) return R"({"fill":false})";
    // The atomic step needs no lock between server threads; with 3 games, counts 0, 1, 2, 3 pick
    // games 0, 1, 2, 0.
    const PromoGame& g = games[next_++ % games.size()];
    nlohmann::json a = {{"fill", true},
                        {"title", g.name},
                        {"market_url", g.marketUrl},
                        {"image_url", imagesBase + g.icon},
                        {"color", g.color.empty() ? "#5CC8FF" : g.color}};
    if (route == "ads/banner") a["height_px"] = kBannerHeightPx;
    if (route == "ads/rewarded") {
        a["seconds"] = kRewardedSeconds;
        a["reward_amount"] = 1;
        a["reward_type"] = "star";
    }
    return a.dump();
}

}  // namespace lullen::services
