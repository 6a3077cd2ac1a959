#pragma once
// The route names of the local services, as faults and request records name them.
#include <optional>
#include <string>
#include <vector>

namespace lullen::services {

/// The fixed route names ("consent.php", "cookie.privacy.php", "privacy.mobile.html", "getAuth/index",
/// "campaign/viewMoreapps", "campaign/view", "images", and the ad networks' "ads/interstitial", "ads/banner",
/// "ads/rewarded", "ads2/start", "ads2/interstitial"); every "sendData/NAME" is a route too.
const std::vector<std::string>& fixedRouteNames();

/// Turns a route as a user wrote it into its route name: accepts the names above, any "sendData/NAME",
/// and the same with a leading "/" or "index.php?r=". Returns nothing for anything else.
std::optional<std::string> normaliseRoute(const std::string& text);

}  // namespace lullen::services
