#include "platform/ads/AdRequest.h"

#include "platform/net/HttpRequestDescription.h"

namespace lullen::platform {

bool AdRequest::forbidsDeviceIdentifier() const {
    auto npa = extras.find("npa");
    return tagForUnderAgeOfConsent || tagForChildDirectedTreatment || (npa != extras.end() && npa->second == "1");
}

std::string AdRequest::toQuery() const {
    std::string q;
    auto add = [&q](const std::string& name, const std::string& value) {
        if (!q.empty()) q += '&';
        q += percentEncode(name) + "=" + percentEncode(value);
    };
    if (!maxAdContentRating.empty()) add("max_ad_content_rating", maxAdContentRating);
    if (tagForUnderAgeOfConsent) add("tag_for_under_age_of_consent", "1");
    if (tagForChildDirectedTreatment) add("tag_for_child_directed_treatment", "1");
    if (!testDevices.empty()) {
        std::string list;
        for (const auto& d : testDevices) list += (list.empty() ? "" : ",") + d;
        add("test_devices", list);
    }
    for (const auto& [name, value] : extras) add(name, value);
    return q;
}

AdRequestBuilder& AdRequestBuilder::setMaxAdContentRating(std::string rating) {
    request_.maxAdContentRating = std::move(rating);
    return *this;
}
AdRequestBuilder& AdRequestBuilder::setTagForUnderAgeOfConsent(bool on) {
    request_.tagForUnderAgeOfConsent = on;
    return *this;
}
AdRequestBuilder& AdRequestBuilder::setTagForChildDirectedTreatment(bool on) {
    request_.tagForChildDirectedTreatment = on;
    return *this;
}
AdRequestBuilder& AdRequestBuilder::addTestDevice(std::string id) {
    request_.testDevices.push_back(std::move(id));
    return *this;
}
AdRequestBuilder& AdRequestBuilder::addNetworkExtra(std::string name, std::string value) {
    request_.extras[std::move(name)] = std::move(value);
    return *this;
}

}  // namespace lullen::platform
