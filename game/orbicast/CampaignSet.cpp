/*
 * Turns the promotion service's JSON into checked structures. authAnswerFromText parses the
 * answer's text, reads its members one by one and hands `banners` to campaignSetFromJson, which
 * builds typed games at once. `moreapps` is only checked for its outer shape and kept as JSON;
 * listedGames, listTotal and campaignListOf read such a list and make their entries from it on
 * each call. Nothing is remembered between calls, so the functions can be used in any order.
 */
#include "game/orbicast/CampaignSet.h"

#include <algorithm>

#include "game/orbicast/JsonMembers.h"
#include "game/orbicast/KeyList.h"
#include "platform/log/Log.h"
#include "platform/text/BoundedJson.h"

namespace lullen::game {

using nlohmann::json;

using namespace json_members;

namespace {
// The clamp comes before the narrowing to int, so a huge 64-bit count cannot wrap: 2000000 gives
// 1000000 and -5 gives 0.
int totalOf(const json& j, std::size_t fallback) {
    std::int64_t t = static_cast<std::int64_t>(fallback);
    if (!readCount(j, "total", t)) return static_cast<int>(fallback);
    return static_cast<int>(std::clamp<std::int64_t>(t, 0, 1000000));
}
}  // namespace

namespace {

// One line per entry that is left out, naming the member that could not be used.
void reportSkipped(const char* what, std::size_t index, const std::string& field) {
    platform::log("ORBICAST",
                  std::string("skipping ") + what + " " + std::to_string(index) + ": its " + field + " cannot be used");
}

// Stops at the first member that cannot be used and puts its name in `unusable`, so the caller
// logs one reason per entry; a partly filled game is never returned.
std::optional<CampaignGame> campaignGameOf(const json& g, std::string& unusable) {
    auto refuse = [&](const char* field) -> std::optional<CampaignGame> {
        unusable = field;
        return std::nullopt;
    };
    if (!g.is_object()) return refuse("entry itself");
    CampaignGame c;
    if (!readIdText(g, "game_id", c.game_id)) return refuse("game_id");
    if (!readIdText(g, "campaign_id", c.campaign_id)) return refuse("campaign_id");
    if (!readText(g, "icon", c.icon)) return refuse("icon");
    if (!readAddress(g, "market_url", c.market_url)) return refuse("market_url");
    if (!readText(g, "name", c.name, kMaxTitleChars)) return refuse("name");
    return c;
}

}  // namespace

std::optional<CampaignSet> campaignSetFromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    CampaignSet set;
    auto games = j.find("games");
    if (games != j.end() && !games->is_null()) {
        if (!games->is_array()) return std::nullopt;
        std::size_t index = 0;
        for (const auto& g : *games) {
            std::string unusable;
            if (auto c = campaignGameOf(g, unusable))
                set.games.push_back(std::move(*c));
            else
                reportSkipped("campaign game", index, unusable);
            // Skipped entries count too, so the logged index is the position in the JSON array,
            // not in `set.games`.
            ++index;
        }
    }
    // Must follow the loop, as the fallback is the number of games kept: five entries with one
    // skipped give 4, while a stated total of 5 stays 5.
    set.total = totalOf(j, set.games.size());
    return set;
}

bool validMoreGamesList(const json& j) {
    if (!j.is_object()) return false;
    auto games = j.find("games");
    return games == j.end() || games->is_null() || games->is_array();
}

std::optional<AuthAnswer> authAnswerFromText(const std::string& answer) {
    auto j = platform::parseJsonAnswer(answer);
    if (!j.is_object()) return std::nullopt;
    AuthAnswer a;
    // The master id is kept whatever the rest holds.
    std::int64_t master = 0;
    if (auto m = j.find("master_id"); m != j.end() && !m->is_null()) {
        if (readInt(j, "master_id", master))
            a.master_id = master;
        else
            platform::log("ORBICAST", "the authorization's master_id cannot be used");
    }
    // A flag that cannot be read counts as no success, and the reading goes on.
    if (!readFlag(j, "success", a.success)) a.success = false;
    // A member that cannot be used is left out; the rest of the answer stands.
    auto member = [](bool ok, const char* name) {
        if (!ok) platform::log("ORBICAST", std::string("the authorization's ") + name + " cannot be used");
    };
    member(readText(j, "image_h", a.image_h), "image_h");
    member(readText(j, "image_v", a.image_v), "image_v");
    int version = 0, align = 0;
    member(readSmallInt(j, "banner_version", version), "banner_version");
    member(readSmallInt(j, "banner_align", align), "banner_align");
    // Only the versions and alignments the banner knows are taken.
    a.banner_version = (version == 1 || version == 2) ? version : 0;
    // Numbers out of range become 0 without a log line: an alignment of 2 or a version of 3 ends
    // as 0.
    a.banner_align = (align >= -1 && align <= 1) ? align : 0;
    // Missing or null banners stay empty silently; only a value of the wrong shape is logged.
    if (auto b = j.find("banners"); b != j.end() && !b->is_null()) {
        a.banners = campaignSetFromJson(*b);
        member(a.banners.has_value(), "banners");
    }
    if (auto m = j.find("moreapps"); m != j.end() && !m->is_null()) {
        const bool ok = validMoreGamesList(*m);
        member(ok, "moreapps");
        if (ok) a.moreapps = *m;
    }
    return a;
}

std::vector<GameInfo> listedGames(const json& list) {
    std::vector<GameInfo> out;
    if (!list.is_object() || !list.contains("games") || !list["games"].is_array()) return out;
    const auto& games = list["games"];
    std::size_t total = games.size();
    std::int64_t wanted = static_cast<std::int64_t>(total);
    // The sign is tested before the unsigned comparison, where -1 would turn into a huge number
    // and select the whole list.
    if (readCount(list, "total", wanted))
        total = wanted <= 0 ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(wanted, games.size()));
    for (std::size_t i = 0; i < total; ++i) {
        std::string unusable;
        auto made = GameInfo::fromJson(games[i], &unusable);
        if (!made) {
            // A skipped or repeated entry still uses up one of the `total` places: with a total of
            // 3 and one repeat among the first three, two games come out and the fourth is not
            // looked at.
            reportSkipped("more-games entry", i, unusable);
            continue;
        }
        std::string key = made->key();
        if (std::any_of(out.begin(), out.end(), [&](const GameInfo& g) { return g.key() == key; })) continue;
        out.push_back(std::move(*made));
    }
    return out;
}

int listTotal(const json& moreapps) {
    if (!moreapps.is_object()) return 0;
    return totalOf(moreapps, 0);
}

// Goes through the whole array without consulting `total` or comparing keys, so it can name more
// games than listedGames returns. Entries that cannot be used are left out without a log line.
std::string campaignListOf(const json& moreapps) {
    std::vector<std::string> pairs;
    auto games = moreapps.find("games");
    if (games == moreapps.end() || !games->is_array()) return {};
    for (const auto& g : *games)
        if (auto entry = GameInfo::fromJson(g)) pairs.push_back(entry->key());
    return joinKeyList(pairs);
}

}  // namespace lullen::game
