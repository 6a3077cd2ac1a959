/*
 * Builds the promotion service's requests and sends nothing itself. Each address takes its base
 * from the caller and adds a route, then parameters with "&", because Path::url() has already
 * opened the query with "?r=". Text values in the addresses pass through encodeValue(), while
 * numeric ids are printed in decimal. The banner click is described as a form POST instead, and
 * storePageAddress() handles the links that lead to a store.
 */
#include "game/orbicast/PromoRequests.h"

#include <charconv>

namespace lullen::game::promo {

std::string encodeValue(std::string_view value) { return platform::percentEncode(value, ","); }

// The whole text must be a number that fits 64 bits: "12" gives 12, while "12a", " 7", "+7", the
// empty text and an overflowing number give 0. from_chars() stops at the first unsuitable
// character without an error, so the end pointer is checked too.
std::int64_t integerId(std::string_view id) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), v);
    return ec == std::errc() && end == id.data() + id.size() ? v : 0;
}

namespace {
std::string num(std::int64_t v) { return std::to_string(v); }
}  // namespace

std::string authorization(const std::string& url, const std::string& key, bool install, const std::string& deviceId,
                          const std::string& installed) {
    return url + "getAuth" + "/index&key=" + encodeValue(key) + "&install=" + (install ? "true" : "false") +
           "&udid=" + encodeValue(deviceId) + "&instantiate=" + "true" + "&installed_games=" + encodeValue(installed);
}

std::string moreApps(const std::string& url, const std::string& key, const std::string& installed) {
    return url + "campaign/viewMoreapps&key=" + encodeValue(key) + "&installed_games=" + encodeValue(installed);
}

std::string campaignSet(const std::string& url, const std::string& key, const std::string& installed) {
    return url + "campaign/view&key=" + encodeValue(key) + "&installed_games=" + encodeValue(installed);
}

std::string moreAppsClick(const std::string& url, std::int64_t campaignId, std::int64_t gameId, std::int64_t masterId,
                          const std::string& deviceId) {
    return url + "sendData/moreappsClick" + "&id_campaign=" + num(campaignId) + "&game_id=" + num(gameId) +
           "&master_id=" + num(masterId) + "&device_id=" + encodeValue(deviceId);
}

std::string moreAppsImpression(const std::string& url, const std::string& campaigns, std::int64_t masterId,
                               const std::string& deviceId) {
    return url + "sendData/moreappsImpression" + "&id_campaigns=" + encodeValue(campaigns) +
           "&master_id=" + num(masterId) + "&device_id=" + encodeValue(deviceId);
}

// Shares its route with bannerGameImpression(); this one sends the list id_campaigns, the other a
// single id_campaign with a game_id.
std::string bannerSetImpression(const std::string& url, const std::string& campaigns, std::int64_t masterId,
                                const std::string& deviceId) {
    return url + "sendData/impression" + "&id_campaigns=" + encodeValue(campaigns) + "&master_id=" + num(masterId) +
           "&device_id=" + encodeValue(deviceId);
}

std::string bannerGameImpression(const std::string& url, std::int64_t campaignId, std::int64_t masterId,
                                 const std::string& deviceId, std::int64_t gameId) {
    return url + "sendData/impression" + "&id_campaign=" + num(campaignId) + "&master_id=" + num(masterId) +
           "&device_id=" + encodeValue(deviceId) + "&game_id=" + num(gameId);
}

platform::HttpRequestDescription bannerClick(const std::string& url, std::int64_t gameId, const std::string& deviceId,
                                             std::int64_t creativeId, std::int64_t masterId) {
    // The values go into the form, not the address, so deviceId is not passed through
    // encodeValue() here.
    platform::HttpRequestDescription d;
    d.method = platform::HttpMethod::Post;
    d.url = url + "sendData/click";
    d.form = {{"id_game", num(gameId)},
              {"device_id", deviceId},
              {"creative_id", num(creativeId)},
              {"master_id", num(masterId)}};
    return d;
}

std::string packageRemove(const std::string& url, const std::string& packageName) {
    return url + "sendData" + "/packageRemove&package_id=" + encodeValue(packageName);
}

std::string storePageAddress(std::string_view address) {
    // Just the address is lowered, so the prefix must be given in lower case. The cast is needed
    // because tolower() is undefined for negative char values.
    auto startsWith = [&](std::string_view p) {
        if (address.size() < p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != p[i]) return false;
        return true;
    };
    if (startsWith("https://") || startsWith("http://")) return std::string(address);
    if (startsWith("market://details?"))
        return "https://play.google.com/store/apps/details?" + std::string(address.substr(17));
    return {};
}

}  // namespace lullen::game::promo
