/*
 * Loads a games.json catalogue and turns it into JSON answers and PNG images. load() fills the
 * game list, the optional whole-answer overrides and the image tables, and has to succeed before
 * the answers mean anything. The list answers first filter the games by caller and installed keys,
 * then write out the survivors; the authorization answer nests both lists inside itself. Images
 * are looked up by name and painted on first request, with the result kept under a mutex.
 */
#include "services/PromoCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files/FileAccess.h"
#include "services/IconPainter.h"

namespace lullen::services {

namespace {
constexpr std::size_t kCampaignSetSize = 3;
}

using nlohmann::json;

namespace {

// Every read failure becomes an empty optional, so a missing override and one that cannot be read
// look the same to load(). The limit works out at 16 * 1,048,576 = 16,777,216 bytes.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    // Data files and pictures of a few kilobytes; a device or a huge file in the folder is not served.
    constexpr std::size_t kMaxFileBytes = 16u << 20;
    auto read = platform::readRegularFile(path, kMaxFileBytes);
    if (!read.ok()) return std::nullopt;
    return std::move(*read.value);
}

// Empty items are dropped but spaces are kept: "a,,b" gives "a" and "b", while "a, b" gives "a"
// and " b". The text "null" becomes an ordinary item that simply matches no real key.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream s(text);
    while (std::getline(s, item, ',')) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

}  // namespace

bool PromoCatalog::validGameKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool PromoCatalog::load(const std::filesystem::path& dir, std::string& error) {
    auto text = readFile(dir / "games.json");
    if (!text) {
        error = "promotion data: cannot read " + (dir / "games.json").string();
        return false;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends in the same error as a wrong layout.
    json doc = json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("games") || !doc["games"].is_array()) {
        error = "promotion data: " + (dir / "games.json").string() + " must be an object with a \"games\" array";
        return false;
    }
    try {
        // Ids and flags may be numbers, numeric texts or Booleans; they are sent back as they are given.
        auto whole = [](const json& v) -> std::int64_t {
            if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
            if (v.is_string()) return std::stoll(v.get<std::string>());
            return v.get<std::int64_t>();
        };
        // The value is kept as JSON for sending, and whole() then checks that it can be read as a
        // number: true gives 1, "12" gives 12, and "abc" throws into the catch below.
        sentMasterId_ = doc.value("master_id", json(0));
        masterId_ = whole(sentMasterId_);
        imageH_ = doc.value("image_h", std::string("banner_bg_h.png"));
        imageV_ = doc.value("image_v", std::string("banner_bg_v.png"));
        bannerVersion_ = doc.value("banner_version", 0);
        bannerAlign_ = doc.value("banner_align", 0);
        games_.clear();
        for (const auto& g : doc["games"]) {
            PromoGame p;
            // at() throws when a field is missing, so a single entry without its ids, name, market
            // address or icon fails the whole load. Fields read with value() fall back to a
            // default instead.
            p.sentGameId = g.at("game_id");
            p.sentCampaignId = g.at("campaign_id");
            p.sentFeatured = g.value("featured", json(0));
            p.sentPriority = g.value("priority", json(0));
            p.gameId = whole(p.sentGameId);
            p.campaignId = whole(p.sentCampaignId);
            p.key = g.value("key", std::string());
            p.name = g.at("name").get<std::string>();
            p.marketUrl = g.at("market_url").get<std::string>();
            p.icon = g.at("icon").get<std::string>();
            p.iconLastUpdate = g.value("icon_last_update", std::string());
            p.featured = static_cast<int>(whole(p.sentFeatured));
            p.priority = static_cast<int>(whole(p.sentPriority));
            p.color = g.value("color", std::string("#4FA3E0"));
            p.shape = g.value("shape", std::string("circle"));
            games_.push_back(std::move(p));
        }
    } catch (const std::exception& e) {
        error = "promotion data: " + (dir / "games.json").string() + ": " + e.what();
        return false;
    }
    // Assigned on each load, so an override whose file has since gone is cleared too.
    authOverride_ = readFile(dir / "auth.json");
    moreAppsOverride_ = readFile(dir / "moreapps.json");
    campaignOverride_ = readFile(dir / "campaign.json");

    // The generated images are painted when first asked for: painting and encoding them all here took
    // about 90 ms of the game's start when it runs the services itself.
    std::lock_guard lock(imagesMutex_);
    images_.clear();
    painted_.clear();
    // A width of 0 marks a recipe as an icon. Recipes are keyed by image name, so of two games
    // sharing an icon name the later one decides its look.
    for (const auto& g : games_) painted_[g.icon] = {IconStyle{g.color, g.shape, 256}, 0, 0, {}};
    std::string tint = games_.empty() ? std::string("#7FC8F8") : games_.front().color;
    painted_[imageH_] = {{}, 780, 300, tint};
    painted_[imageV_] = {{}, 300, 780, tint};
    // The error code keeps a missing images folder from throwing: the iterator is then already at
    // its end and the loop does nothing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "images", ec)) {
        if (!entry.is_regular_file()) continue;
        // A file that cannot be read gets no entry, which leaves a recipe of the same name free to
        // be painted.
        if (auto bytes = readFile(entry.path())) images_[entry.path().filename().string()] = *bytes;
    }
    return true;
}

// The pointers refer into games_, so they hold only until the next load().
std::vector<const PromoGame*> PromoCatalog::offered(const std::string& key, const std::string& installed) const {
    std::vector<std::string> skip = splitList(installed);
    // The asking game counts as installed, so it is never offered to itself.
    skip.push_back(key);
    std::vector<const PromoGame*> out;
    for (const auto& g : games_) {
        // A game without a key cannot be matched against the list and is therefore always offered.
        bool skipped = !g.key.empty() && std::find(skip.begin(), skip.end(), g.key) != skip.end();
        if (!skipped) out.push_back(&g);
    }
    return out;
}

std::string PromoCatalog::moreAppsAnswer(const std::string& key, const std::string& installed,
                                         const std::string& imagesBase) const {
    if (moreAppsOverride_) return *moreAppsOverride_;
    json games = json::array();
    for (const PromoGame* g : offered(key, installed)) {
        games.push_back({{"campaign_id", g->sentCampaignId},
                         {"id_game", g->sentGameId},
                         {"title", g->name},
                         {"icon_url", imagesBase + g->icon},
                         {"icon_last_update", g->iconLastUpdate},
                         {"market_url", g->marketUrl},
                         {"priority", g->sentPriority},
                         {"featured", g->sentFeatured}});
    }
    return json{{"total", games.size()}, {"games", games}}.dump();
}

std::string PromoCatalog::campaignAnswer(const std::string& key, const std::string& installed) const {
    if (campaignOverride_) return *campaignOverride_;
    // Each answer is the next set of three offered games, so showings take turns through the catalogue.
    json games = json::array();
    auto offer = offered(key, installed);
    // The start moves on by three per answer and wraps. With five games offered the sets are
    // 0,1,2, then 3,4,0, then 6 % 5 = 1, so 1,2,3. The empty case is split off because a remainder
    // by zero is undefined.
    std::size_t start = offer.empty() ? 0 : (campaignTurn_++ * kCampaignSetSize) % offer.size();
    // The smaller bound keeps a short offer from repeating a game within one set: two games give
    // two entries.
    for (std::size_t i = 0; i < std::min(kCampaignSetSize, offer.size()); ++i) {
        const PromoGame* g = offer[(start + i) % offer.size()];
        // The icon is the bare image name here, whereas the more-games answer puts the images base
        // address in front of it.
        games.push_back({{"game_id", g->sentGameId},
                         {"campaign_id", g->sentCampaignId},
                         {"icon", g->icon},
                         {"market_url", g->marketUrl},
                         {"name", g->name}});
    }
    return json{{"total", games.size()}, {"games", games}}.dump();
}

std::string PromoCatalog::authAnswer(const std::string& key, const std::string& installed,
                                     const std::string& imagesBase) const {
    // An override is returned as it stands, before the key is even checked.
    if (authOverride_) return *authOverride_;
    if (!validGameKey(key)) return json{{"success", false}, {"master_id", 0}}.dump();
    // The two lists are built as text and parsed back so that they nest as objects rather than as
    // quoted strings. Building the campaign list here also uses up one turn of the rotation,
    // unless campaign.json replaces it.
    json answer = {{"success", true},
                   {"master_id", sentMasterId_},
                   {"image_h", imageH_},
                   {"image_v", imageV_},
                   {"banner_version", bannerVersion_},
                   {"banner_align", bannerAlign_},
                   {"banners", json::parse(campaignAnswer(key, installed), nullptr, false)},
                   {"moreapps", json::parse(moreAppsAnswer(key, installed, imagesBase), nullptr, false)}};
    return answer.dump();
}

std::optional<std::string> PromoCatalog::image(const std::string& name) const {
    // The lock is held through the painting, so a second thread asking for the same name waits and
    // then finds the finished bytes instead of painting them again.
    std::lock_guard lock(imagesMutex_);
    auto it = images_.find(name);
    if (it == images_.end()) {
        // A file of images/ stands for a generated image of the same name; else it is painted now, once.
        auto p = painted_.find(name);
        if (p == painted_.end()) return std::nullopt;
        const Painted& recipe = p->second;
        std::string png =
            recipe.width > 0 ? paintBackgroundPng(recipe.width, recipe.height, recipe.tint) : paintIconPng(recipe.icon);
        it = images_.emplace(name, std::move(png)).first;
    }
    // An entry without bytes, such as a zero-length file, is reported as no image. It stays in the
    // map, so the recipe is not tried for that name.
    if (it->second.empty()) return std::nullopt;
    return it->second;
}

}  // namespace lullen::services
