/*
 * Converts one more-games entry to and from JSON and orders icon stamps. fromJson fills a fresh
 * entry through the json_members readers and stops at the first member it cannot use, so a caller
 * gets a complete entry or nothing. toRecord writes the member names fromJson looks for, which
 * lets a cached record go back through the same checks as a service element.
 */
#include "game/orbicast/GameInfo.h"

#include "game/orbicast/JsonMembers.h"

namespace lullen::game {

using nlohmann::json;

std::string GameInfo::key() const { return std::to_string(campaign_id) + "_" + std::to_string(id_game); }

json GameInfo::toRecord() const {
    return {{"icon_bmp", nullptr},
            {"icon_loaded", true},
            {"icon_load_try", icon_load_try},
            {"icon_load_timer", icon_load_timer},
            {"campaign_id", campaign_id},
            {"id_game", id_game},
            {"title", title},
            {"icon_url", icon_url},
            {"icon_last_update", icon_last_update},
            {"market_url", market_url},
            {"featured", featured},
            {"priority", priority}};
}

using namespace json_members;

std::optional<GameInfo> GameInfo::fromJson(const json& j, std::string* unusable) {
    auto refuse = [&](const char* field) -> std::optional<GameInfo> {
        if (unusable) *unusable = field;
        return std::nullopt;
    };
    // Text that did not parse reaches this point from the cache as a discarded value; it is no
    // object, so it is refused here.
    if (!j.is_object()) return refuse("the entry itself");
    GameInfo g;
    // Only the two ids are required; the members after them keep their defaults when missing or
    // null.
    if (!readInt(j, "campaign_id", g.campaign_id, true)) return refuse("campaign_id");
    if (!readInt(j, "id_game", g.id_game, true)) return refuse("id_game");
    if (!readText(j, "title", g.title, kMaxTitleChars)) return refuse("title");
    if (!readAddress(j, "icon_url", g.icon_url)) return refuse("icon_url");
    if (!readText(j, "icon_last_update", g.icon_last_update)) return refuse("icon_last_update");
    if (!readAddress(j, "market_url", g.market_url)) return refuse("market_url");
    if (!readSmallInt(j, "featured", g.featured)) return refuse("featured");
    if (!readSmallInt(j, "priority", g.priority)) return refuse("priority");
    // The download bookkeeping of a cache record: a wrong one only starts the count again.
    if (!readSmallInt(j, "icon_load_try", g.icon_load_try) || g.icon_load_try < 0 || g.icon_load_try > 1000)
        g.icon_load_try = 0;
    if (!readSmallInt(j, "icon_load_timer", g.icon_load_timer) || g.icon_load_timer < 0 || g.icon_load_timer > 100000)
        g.icon_load_timer = 0;
    auto loaded = j.find("icon_loaded");
    g.icon_loaded = loaded != j.end() && loaded->is_boolean() && loaded->get<bool>();
    return g;
}

// "2024-05-10" is newer than "2024-05-09" because 1 beats 0 at the ninth character, which decides
// the result. Equal stamps and an empty candidate give false.
bool isNewerStamp(const std::string& candidate, const std::string& current) {
    auto value = [](const std::string& s, std::size_t i) {
        return i < s.size() && s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0;
    };
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        int a = value(candidate, i), b = value(current, i);
        if (a != b) return a > b;
    }
    return false;
}

}  // namespace lullen::game
