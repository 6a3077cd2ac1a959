// The second network's SDK as the game codes against it: started with an application id and signature,
// it caches interstitials per location and shows them; LocalInterstitialCache implements it on top of a
// local ad network of its own address family.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/lifetime/Scope.h"

namespace lullen::platform {

class HttpClient;

/// Events of the second network, each with the advert's location.
struct InterstitialCacheListener {
    std::function<void()> didInitialize;
    std::function<void(const std::string& location)> didDismiss;
    std::function<void(const std::string& location)> didClose;
    std::function<void(const std::string& location)> didClick;
    std::function<void(const std::string& location, int error)> didFailToLoad;
    std::function<void(const std::string& location)> didCache;
};

/// The SDK.
class InterstitialCache {
public:
    /// The location used when none is named.
    static constexpr const char* kDefaultLocation = "Default";
    virtual ~InterstitialCache() = default;
    /// The platform tests.
    virtual bool isAndroid() const = 0;
    virtual bool isIOS() const = 0;
    virtual void setListener(InterstitialCacheListener listener) = 0;
    /// Starts the SDK; didInitialize follows once the network has answered.
    virtual void start(const std::string& appId, const std::string& appSignature) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual bool hasInterstitial(const std::string& location) const = 0;
    /// Shows the cached advert of a location, or reports didFailToLoad when there is none.
    virtual void showInterstitial(const std::string& location) = 0;
    /// With automatic caching a shown or failed location is cached again by itself.
    virtual void setAutoCacheAds(bool on) = 0;
};

/// The local implementation: "start?app=ID" under the family's address, then interstitials from `network`
/// (whose address family is the same). The signature never leaves the device and is never logged.
class LocalInterstitialCache final : public InterstitialCache {
public:
    /// `android` answers the platform test (the local network stands in for the Android SDK).
    LocalInterstitialCache(HttpClient& http, AdNetwork& network, std::string baseUrl, bool android);
    ~LocalInterstitialCache() override;

    bool isAndroid() const override { return android_; }
    bool isIOS() const override { return false; }
    void setListener(InterstitialCacheListener listener) override { listener_ = std::move(listener); }
    void start(const std::string& appId, const std::string& appSignature) override;
    void cacheInterstitial(const std::string& location) override;
    bool hasInterstitial(const std::string& location) const override;
    void showInterstitial(const std::string& location) override;
    void setAutoCacheAds(bool on) override { autoCache_ = on; }
    bool started() const { return started_; }

private:
    FullScreenAd& slot(const std::string& location);
    HttpClient& http_;
    AdNetwork& network_;
    std::string baseUrl_;
    bool android_;
    bool started_ = false;
    bool autoCache_ = false;
    InterstitialCacheListener listener_;
    std::map<std::string, std::unique_ptr<FullScreenAd>> slots_;
    Scope scope_;  // the start request; last, so it goes first
};

}  // namespace lullen::platform
