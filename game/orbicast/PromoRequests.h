#pragma once
// The promotion service's request addresses. Every parameter value is percent-encoded, so a key, id or list
// holding "&", "#", spaces or non-ASCII text can't change the request; letters, digits, "-", ".", "_", "~" and
// "," pass unchanged, so integer ids and key lists read as they are.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/HttpRequestDescription.h"

namespace lullen::game::promo {

/// A query value in percent-encoded form.
std::string encodeValue(std::string_view value);
/// A campaign or game id as the reports send it: its integer value, 0 when it is not a number.
std::int64_t integerId(std::string_view id);

/// Request 1: authorization.
std::string authorization(const std::string& url, const std::string& key, bool install, const std::string& deviceId,
                          const std::string& installed);
/// Request 2: the more-games list.
std::string moreApps(const std::string& url, const std::string& key, const std::string& installed);
/// Request 3: a campaign set.
std::string campaignSet(const std::string& url, const std::string& key, const std::string& installed);
/// Request 4: a click in the more-games window.
std::string moreAppsClick(const std::string& url, std::int64_t campaignId, std::int64_t gameId, std::int64_t masterId,
                          const std::string& deviceId);
/// Request 5: the more-games impression.
std::string moreAppsImpression(const std::string& url, const std::string& campaigns, std::int64_t masterId,
                               const std::string& deviceId);
/// Request 6: the impression of a whole banner set.
std::string bannerSetImpression(const std::string& url, const std::string& campaigns, std::int64_t masterId,
                                const std::string& deviceId);
/// Request 7: the impression of one banner game.
std::string bannerGameImpression(const std::string& url, std::int64_t campaignId, std::int64_t masterId,
                                 const std::string& deviceId, std::int64_t gameId);
/// Request 8: a banner click (a form POST).
platform::HttpRequestDescription bannerClick(const std::string& url, std::int64_t gameId, const std::string& deviceId,
                                             std::int64_t creativeId, std::int64_t masterId);
/// The removed-package report.
std::string packageRemove(const std::string& url, const std::string& packageName);

/// A store address that may be opened: http and https stay, "market://details?..." becomes the https store
/// page; anything else gives the empty text.
std::string storePageAddress(std::string_view address);

}  // namespace lullen::game::promo
