#include "services/ServiceRoutes.h"

#include <algorithm>
#include <cctype>

namespace lullen::services {

const std::vector<std::string>& fixedRouteNames() {
    static const std::vector<std::string> names = {
        "consent.php",   "cookie.privacy.php", "privacy.mobile.html",
        "getAuth/index", "campaign/view",      "campaign/viewMoreapps",
        "images",        "ads/interstitial",   "ads/banner",
        "ads/rewarded",  "ads2/start",         "ads2/interstitial",
    };
    return names;
}

std::optional<std::string> normaliseRoute(const std::string& text) {
    std::string route = text;
    if (!route.empty() && route.front() == '/') route.erase(0, 1);
    const std::string viaIndex = "index.php?r=";
    if (route.rfind(viaIndex, 0) == 0) route.erase(0, viaIndex.size());
    const auto& fixed = fixedRouteNames();
    if (std::find(fixed.begin(), fixed.end(), route) != fixed.end()) return route;
    const std::string sendData = "sendData/";
    if (route.rfind(sendData, 0) == 0 && route.size() > sendData.size()) {
        bool word = std::all_of(route.begin() + sendData.size(), route.end(),
                                [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        if (word) return route;
    }
    return std::nullopt;
}

}  // namespace lullen::services
