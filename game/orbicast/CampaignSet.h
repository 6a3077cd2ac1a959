#pragma once
// The promotion service's answers as the client uses them, checked member by member: an answer whose members
// have the wrong JSON type is dropped like one that is not JSON.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/orbicast/GameInfo.h"

namespace lullen::game {

/// One game of a campaign set.
struct CampaignGame {
    std::string game_id;
    std::string campaign_id;
    std::string icon;
    std::string market_url;
    std::string name;
    /// campaign id + "_" + game id.
    std::string pair() const { return campaign_id + "_" + game_id; }
};

/// A campaign set: the banner's games.
struct CampaignSet {
    int total = 0;
    std::vector<CampaignGame> games;
};

/// A campaign set from JSON; nothing when it is not an object or a member has the wrong type. Ids may be
/// numbers or texts; they are kept as text.
std::optional<CampaignSet> campaignSetFromJson(const nlohmann::json& j);

/// Whether a more-games list is well-formed: an object whose `total` (when present) is a number and whose
/// `games` (when present) is an array of valid entries.
bool validMoreGamesList(const nlohmann::json& j);

/// The authorization answer's members, checked.
struct AuthAnswer {
    std::optional<std::int64_t> master_id;
    bool success = false;
    std::string image_h, image_v;
    std::optional<CampaignSet> banners;
    nlohmann::json moreapps;  ///< a valid list or null
    int banner_version = 0, banner_align = 0;
};

/// The authorization answer from its text; nothing when it is not JSON or a member has the wrong type.
std::optional<AuthAnswer> authAnswerFromText(const std::string& text);

/// The entries a more-games list offers, in its order: the valid ones among its first `total` games (all of
/// them when `total` is missing; a fraction counts down), each key once.
std::vector<GameInfo> listedGames(const nlohmann::json& list);

/// The campaign list of a more-games list: each game's campaign id, "_" and game id, joined by ",".
std::string campaignListOf(const nlohmann::json& moreapps);

}  // namespace lullen::game
