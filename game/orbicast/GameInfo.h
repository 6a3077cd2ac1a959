#pragma once
// One promoted game of the more-games window, as the service lists it and as the cache keeps it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/images/Image.h"

namespace lullen::game {

/// One entry of the more-games list.
struct GameInfo {
    std::int64_t campaign_id = 0;
    std::int64_t id_game = 0;
    std::string title;
    std::string icon_url;
    std::string icon_last_update;
    std::string market_url;
    int featured = 0;
    int priority = 0;
    bool icon_loaded = false;
    int icon_load_try = 0;
    int icon_load_timer = 0;
    std::shared_ptr<const platform::Image> icon_bmp;  ///< the decoded icon; never stored

    /// campaign id + "_" + game id, for example "12_345".
    std::string key() const;
    /// The record written to info.jsn (icon_bmp null, icon_loaded true).
    nlohmann::json toRecord() const;
    /// An entry from a record or a service element, read leniently (ids as numbers or numeric texts, flags
    /// as numbers or Booleans); nothing when an id is missing or a member cannot be used, and then
    /// `unusable`, when given, names that member. `icon_loaded` counts only when it is exactly true.
    static std::optional<GameInfo> fromJson(const nlohmann::json& j, std::string* unusable = nullptr);
};

/// Whether stamp `candidate` is newer than `current`: compared character by character over the candidate's
/// length, digits by their value and anything else (or a missing character) as 0.
bool isNewerStamp(const std::string& candidate, const std::string& current);

}  // namespace lullen::game
