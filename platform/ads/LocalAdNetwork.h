// The local ad network: asks the local services for creatives ("KIND?unit=..&REQUEST" under the network's
// base address) and has the game's presenter draw them. Loads really go over HTTP, so fill, latency and
// errors follow the services' faults; an unreachable server gives load errors and the game goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"

namespace lullen::platform {

class HttpClient;
class UrlOpener;

/// How the local network is set up.
struct LocalAdNetworkOptions {
    bool supported = true;  ///< false: the platform has no such SDK (every Part of it is absent)
    std::string baseUrl;    ///< the network's address family, ending in "/", e.g. "http://127.0.0.1:PORT/ads/"
    /// What identifies the device to the network (a fingerprint of the advertising identifier), asked for
    /// each load; sent as "device_id" only when the request allows it (see AdRequest::forbidsDeviceIdentifier).
    std::function<std::string()> deviceIdentifier;
    int screenWidthPx = 1280;  ///< banners span the screen's full width (the smart-banner size)
};

/// The network. The client, presenter and opener must outlive it and the adverts it makes; an advert that is
/// destroyed closes its requests and takes its creative off the screen, so no event follows.
class LocalAdNetwork final : public AdNetwork {
public:
    LocalAdNetwork(HttpClient& http, AdPresenter& presenter, const UrlOpener& opener, LocalAdNetworkOptions options);
    ~LocalAdNetwork() override;

    bool isSupported() const override { return options_.supported; }
    bool initialize(const std::string& applicationId) override;
    bool interstitialsSupported() const override { return options_.supported; }
    bool rewardedSupported() const override { return options_.supported; }
    std::unique_ptr<FullScreenAd> createInterstitial() override;
    std::unique_ptr<FullScreenAd> createRewarded() override;
    std::unique_ptr<BannerView> createBanner() override;

    /// The address one load asks for (kind "interstitial", "banner" or "rewarded").
    std::string creativeUrl(const std::string& kind, const std::string& unit, const AdRequest& request) const;
    bool initialized() const { return initialized_; }
    int screenWidthPx() const { return options_.screenWidthPx; }

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    LocalAdNetworkOptions options_;
    bool initialized_ = false;
};

}  // namespace lullen::platform
