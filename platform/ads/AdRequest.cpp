/*
 * Collects the options of an advert request and writes them as a query string. The builder's
 * setters fill one AdRequest and return the builder for chaining; toQuery() then serialises the
 * fields that are set.
 */
#include "platform/ads/AdRequest.h"

#include "platform/net/HttpRequestDescription.h"

namespace lullen::platform {

// Any one of the three conditions is enough, and the npa extra counts only when its value is
// exactly "1". toQuery() doesn't consult this, so whoever adds an identifier must ask first.
bool AdRequest::forbidsDeviceIdentifier() const {
    auto npa = extras.find("npa");
    return underAgeOfConsent || childDirected || (npa != extras.end() && npa->second == "1");
}

// Unset fields are left out, and extras come last in name order because they sit in a map. Rating
// G, the child-directed tag and npa = 1 give content_rating=G&child_directed=1&npa=1.
std::string AdRequest::toQuery() const {
    std::string q;
    auto add = [&q](const std::string& name, const std::string& value) {
        if (!q.empty()) q += '&';
        q += percentEncode(name) + "=" + percentEncode(value);
    };
    if (!highestContentRating.empty()) add("content_rating", highestContentRating);
    if (underAgeOfConsent) add("under_age_of_consent", "1");
    if (childDirected) add("child_directed", "1");
    if (!testDevices.empty()) {
        std::string list;
        for (const auto& d : testDevices) list += (list.empty() ? "" : ",") + d;
        add("test_devices", list);
    }
    for (const auto& [name, value] : extras) add(name, value);
    return q;
}

AdRequestBuilder& AdRequestBuilder::setHighestContentRating(std::string rating) {
    request_.highestContentRating = std::move(rating);
    return *this;
}
AdRequestBuilder& AdRequestBuilder::setUnderAgeOfConsent(bool on) {
    request_.underAgeOfConsent = on;
    return *this;
}
AdRequestBuilder& AdRequestBuilder::setChildDirected(bool on) {
    request_.childDirected = on;
    return *this;
}
AdRequestBuilder& AdRequestBuilder::addTestDevice(std::string id) {
    request_.testDevices.push_back(std::move(id));
    return *this;
}
// Setting the same name again replaces its value, whereas addTestDevice() appends.
AdRequestBuilder& AdRequestBuilder::addNetworkExtra(std::string name, std::string value) {
    request_.extras[std::move(name)] = std::move(value);
    return *this;
}

}  // namespace lullen::platform
