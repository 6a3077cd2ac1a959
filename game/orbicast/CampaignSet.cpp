/*
 * Checks the promotion service's JSON and turns it into values the client can hold.
 * authAnswerFromText parses the whole answer and hands its `banners` member to campaignSetFromJson
 * and its `moreapps` member to validMoreGamesList, so one bad entry in either refuses the whole
 * answer. The more-games list stays JSON after that check. listedGames and campaignListOf work on
 * such a list and skip bad entries instead of failing.
 */
#include "game/orbicast/CampaignSet.h"

#include <algorithm>

#include "game/orbicast/JsonMembers.h"
#include "game/orbicast/KeyList.h"

namespace lullen::game {

using nlohmann::json;

using namespace json_members;

namespace {
// Clamps to 0..1000000 while the value is still a double, because casting an out-of-range double
// to int is undefined: 2.9 becomes 2 and -4 becomes 0.
int totalOf(const json& j, std::size_t fallback) {
    auto it = j.find("total");
    if (it == j.end() || !it->is_number()) return static_cast<int>(fallback);
    double t = it->get<double>();
    return t < 0 ? 0 : t > 1e6 ? 1000000 : static_cast<int>(t);
}
}  // namespace

std::optional<CampaignSet> campaignSetFromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    if (auto t = j.find("total"); t != j.end() && !t->is_null() && !t->is_number()) return std::nullopt;
    CampaignSet set;
    auto games = j.find("games");
    if (games != j.end() && !games->is_null()) {
        if (!games->is_array()) return std::nullopt;
        for (const auto& g : *games) {
            if (!g.is_object()) return std::nullopt;
            CampaignGame c;
            if (!readIdText(g, "game_id", c.game_id) || !readIdText(g, "campaign_id", c.campaign_id) ||
                !readText(g, "icon", c.icon) || !readText(g, "market_url", c.market_url) ||
                !readText(g, "name", c.name))
                return std::nullopt;
            set.games.push_back(std::move(c));
        }
    }
    // Runs after the loop because the number of games read stands in for a missing or null total.
    set.total = totalOf(j, set.games.size());
    return set;
}

bool validMoreGamesList(const json& j) {
    if (!j.is_object()) return false;
    if (auto t = j.find("total"); t != j.end() && !t->is_null() && !t->is_number()) return false;
    auto games = j.find("games");
    if (games == j.end() || games->is_null()) return true;
    if (!games->is_array()) return false;
    for (const auto& g : *games)
        if (!GameInfo::fromJson(g)) return false;
    return true;
}

std::optional<AuthAnswer> authAnswerFromText(const std::string& answer) {
    // With exceptions off, malformed text parses to a discarded value, which is no object and so
    // fails the next check.
    auto j = json::parse(answer, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    AuthAnswer a;
    if (auto m = j.find("master_id"); m != j.end() && !m->is_null()) {
        if (!m->is_number_integer()) return std::nullopt;
        a.master_id = m->get<std::int64_t>();
    }
    if (auto s = j.find("success"); s != j.end() && !s->is_null()) {
        if (!s->is_boolean()) return std::nullopt;
        a.success = s->get<bool>();
    }
    if (!readText(j, "image_h", a.image_h) || !readText(j, "image_v", a.image_v) ||
        !readSmallInt(j, "banner_version", a.banner_version) || !readSmallInt(j, "banner_align", a.banner_align))
        return std::nullopt;
    if (auto b = j.find("banners"); b != j.end() && !b->is_null()) {
        a.banners = campaignSetFromJson(*b);
        if (!a.banners) return std::nullopt;
    }
    if (auto m = j.find("moreapps"); m != j.end() && !m->is_null()) {
        if (!validMoreGamesList(*m)) return std::nullopt;
        a.moreapps = *m;
    }
    return a;
}

std::vector<GameInfo> listedGames(const json& list) {
    std::vector<GameInfo> out;
    // The contains() test must come first: operator[] on a const object requires the key to exist.
    if (!list.is_object() || !list.contains("games") || !list["games"].is_array()) return out;
    const auto& games = list["games"];
    // The limit counts positions, not accepted entries: with a total of 3 and a bad second game,
    // at most two entries come out.
    std::size_t total = games.size();
    // Compared as a double first: a total beyond the size_t range can't be converted.
    if (auto t = list.find("total"); t != list.end() && t->is_number()) {
        double wanted = t->get<double>();
        // Written as a negation so that a NaN gives 0 just as a negative number does.
        if (!(wanted >= 0))
            total = 0;
        else if (wanted < static_cast<double>(total))
            total = static_cast<std::size_t>(wanted);
    }
    for (std::size_t i = 0; i < total; ++i) {
        auto made = GameInfo::fromJson(games[i]);
        if (!made) continue;
        std::string key = made->key();
        // The first entry with a key wins, and a later duplicate still uses up its place in the
        // total.
        if (std::any_of(out.begin(), out.end(), [&](const GameInfo& g) { return g.key() == key; })) continue;
        out.push_back(std::move(*made));
    }
    return out;
}

// Unlike listedGames, this ignores `total` and keeps duplicates. A null list gives the empty text,
// since find() on anything but an object returns end().
std::string campaignListOf(const json& moreapps) {
    std::vector<std::string> pairs;
    auto games = moreapps.find("games");
    if (games == moreapps.end() || !games->is_array()) return {};
    for (const auto& g : *games)
        if (auto entry = GameInfo::fromJson(g)) pairs.push_back(entry->key());
    return joinKeyList(pairs);
}

}  // namespace lullen::game
