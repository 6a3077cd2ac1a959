#pragma once
// The promotion service's answers as the client uses them, read member by member and leniently: numbers may
// come as numeric texts and flags as Booleans; an entry that cannot be used is skipped with one log line
// naming the member, and the rest of the answer stands. Only an answer that is not a JSON object (or is too
// large or too deeply nested to be parsed) is dropped whole.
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

/// A campaign set from JSON; nothing when it is not an object or its `games` is not an array. Ids may be
/// numbers or texts; they are kept as text. Games that cannot be used are left out.
std::optional<CampaignSet> campaignSetFromJson(const nlohmann::json& j);

/// Whether a more-games list can be read: an object whose `games`, when present, is an array.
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

/// The authorization answer from its text; nothing when it is not a JSON object within the answer bounds.
/// `master_id` is kept whatever `success` says; members that cannot be used are left out, one log line each.
std::optional<AuthAnswer> authAnswerFromText(const std::string& text);

/// The entries a more-games list offers, in its order: the valid ones among its first `total` games (all of
/// them when `total` is missing; a fraction counts down), each key once.
std::vector<GameInfo> listedGames(const nlohmann::json& list);

/// A more-games list's `total` (a number or a numeric text), 0 when it has none that can be used.
int listTotal(const nlohmann::json& moreapps);

/// The campaign list of a more-games list: each game's campaign id, "_" and game id, joined by ",".
std::string campaignListOf(const nlohmann::json& moreapps);

}  // namespace lullen::game
