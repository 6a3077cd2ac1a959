#pragma once
// The promotion service's content: the publisher's games from games.json, the answers built from them,
// and the images (generated icons and backgrounds, or files from the folder's images/).
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <vector>

#include "services/IconPainter.h"

namespace lullen::services {

/// One promoted game as games.json describes it.
struct PromoGame {
    std::int64_t gameId = 0;
    std::int64_t campaignId = 0;
    std::string key;  ///< the game's own 32-digit key; installed games are left out of answers
    std::string name;
    std::string marketUrl;
    std::string icon;  ///< image name under images/uploads/
    std::string iconLastUpdate;
    int featured = 0;
    int priority = 0;
    std::string color;  ///< icon colour when the icon is generated
    std::string shape;  ///< icon shape when the icon is generated
    /// The ids and flags as games.json gives them, sent in that form: a catalogue may give them as texts
    /// and Booleans, as some services do.
    nlohmann::json sentGameId, sentCampaignId, sentFeatured, sentPriority;
};

/// The catalogue behind getAuth/index, campaign/viewMoreapps, campaign/view and images/uploads/NAME.
class PromoCatalog {
public:
    /// Reads `dir`/games.json, the optional answer overrides auth.json, moreapps.json and campaign.json,
    /// and `dir`/images/*; the icons and backgrounds that no file provides are generated when first asked for.
    bool load(const std::filesystem::path& dir, std::string& error);

    /// The authorization answer for a game key and an installed-games list ("a,b" or "null").
    std::string authAnswer(const std::string& key, const std::string& installed, const std::string& imagesBase) const;

    /// The more-games list answer.
    std::string moreAppsAnswer(const std::string& key, const std::string& installed,
                               const std::string& imagesBase) const;

    /// The campaign set answer for the banner.
    std::string campaignAnswer(const std::string& key, const std::string& installed) const;

    /// The PNG bytes of an image name, or nothing. Safe to call from several threads at once.
    std::optional<std::string> image(const std::string& name) const;

    /// The games of the catalogue.
    const std::vector<PromoGame>& games() const { return games_; }

    /// True when `key` is 32 lower-case hexadecimal digits.
    static bool validGameKey(const std::string& key);

private:
    std::vector<const PromoGame*> offered(const std::string& key, const std::string& installed) const;

    std::vector<PromoGame> games_;
    nlohmann::json sentMasterId_;
    std::int64_t masterId_ = 0;
    std::string imageH_, imageV_;
    int bannerVersion_ = 0, bannerAlign_ = 0;
    std::optional<std::string> authOverride_, moreAppsOverride_, campaignOverride_;
    // An image generated when first asked for: an icon, or a banner background when `width` is set.
    struct Painted {
        IconStyle icon;
        int width = 0, height = 0;
        std::string tint;
    };
    mutable std::mutex imagesMutex_;                     ///< the services' threads ask for images at once
    mutable std::map<std::string, std::string> images_;  ///< the PNG bytes of each image made or read
    std::map<std::string, Painted> painted_;             ///< what the generated images look like
    mutable std::size_t campaignTurn_ = 0;               ///< which set of three the next campaign answer gives
};

}  // namespace lullen::services
