#pragma once
// Checks the fuzz targets of the promotion answers share: whatever an answer held, what the client keeps of it
// is whole and can be written back to the cache the way the game writes it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/orbicast/CampaignSet.h"
#include "game/orbicast/GameInfo.h"
#include "game/orbicast/KeyList.h"
#include "game/orbicast/MoreGamesCache.h"
#include "game/orbicast/PromoRequests.h"

namespace lullen::fuzz {

inline void check(bool ok) {
    if (!ok) __builtin_trap();
}

/// A more-games list as the window takes it: every entry it keeps has a distinct key naming a cache folder,
/// and its record reads back as the same entry.
inline void checkMoreGamesList(const nlohmann::json& list) {
    using namespace lullen::game;
    std::vector<GameInfo> listed = listedGames(list);
    std::vector<std::string> keys;
    for (const GameInfo& g : listed) {
        check(MoreGamesCache::entryFolder(g.key()).has_value());
        auto back = MoreGamesCache::recordOf(g.key(), g.toRecord().dump());
        check(back && back->key() == g.key() && back->title == g.title && back->market_url == g.market_url &&
              back->icon_last_update == g.icon_last_update && back->featured == g.featured && back->icon_loaded);
        for (const std::string& k : keys) check(k != g.key());
        keys.push_back(g.key());
        promo::storePageAddress(g.market_url);
    }
    // The impression report names every valid entry of the list, so at least those the window keeps.
    if (!keys.empty()) check(splitKeyList(campaignListOf(list)).size() >= keys.size());
}

/// A campaign set as the banner takes it.
inline void checkCampaignSet(const lullen::game::CampaignSet& set) {
    using namespace lullen::game;
    check(set.total >= 0 && set.total <= 1000000);
    for (const CampaignGame& g : set.games) {
        promo::integerId(g.game_id);
        promo::integerId(g.campaign_id);
        check(g.pair() == g.campaign_id + "_" + g.game_id);
        promo::storePageAddress(g.market_url);
    }
}

}  // namespace lullen::fuzz
