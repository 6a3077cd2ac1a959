// An advert request as an ad network's SDK builds it: the highest content rating, the two child-protection
// tags, the test devices and network extras; and its query-string form, which the local network sends.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lullen::platform {

/// One built request; every load sends a new one.
struct AdRequest {
    std::string highestContentRating;           ///< "G", "PG", "T" or "MA"; empty: not set
    bool underAgeOfConsent = false;             ///< the user is under the age of consent
    bool childDirected = false;                 ///< the request is to be treated as child-directed
    std::vector<std::string> testDevices;       ///< devices that get test adverts
    std::map<std::string, std::string> extras;  ///< network extras, e.g. "npa" = "1" (non-personalised adverts)

    /// Whether a child tag is set or non-personalised adverts are asked for: then the device's identifier
    /// must not travel with the request.
    bool forbidsDeviceIdentifier() const;
    /// The request as query parameters (without the leading "?"), values percent-encoded:
    /// content_rating, under_age_of_consent, child_directed, test_devices
    /// (comma-separated) and each extra under its own name.
    std::string toQuery() const;
};

/// Builds requests step by step, as SDK request builders do.
class AdRequestBuilder {
public:
    AdRequestBuilder& setHighestContentRating(std::string rating);
    AdRequestBuilder& setUnderAgeOfConsent(bool on);
    AdRequestBuilder& setChildDirected(bool on);
    AdRequestBuilder& addTestDevice(std::string id);
    AdRequestBuilder& addNetworkExtra(std::string name, std::string value);
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace lullen::platform
