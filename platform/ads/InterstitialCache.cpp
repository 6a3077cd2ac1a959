/*
 * Keeps one interstitial per named location and forwards its events to a shared listener. start()
 * must succeed first: it asks the server, initialises the network and sets started_, without which
 * caching and showing are refused. After that, cacheInterstitial() loads a location's advert and
 * showInterstitial() displays it; with automatic caching on, closing it begins the next load.
 */
#include "platform/ads/InterstitialCache.h"

#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequestDescription.h"

namespace lullen::platform {

LocalInterstitialCache::LocalInterstitialCache(HttpClient& http, AdNetwork& network, std::string baseUrl, bool android)
    : http_(http), network_(network), baseUrl_(std::move(baseUrl)), android_(android) {}

LocalInterstitialCache::~LocalInterstitialCache() = default;

void LocalInterstitialCache::start(const std::string& appId, const std::string&) {
    // Does nothing once started or while a start request is still running. A failed start leaves
    // started_ false, so it can be tried again.
    if (started_ || scope_.activeCount() > 0 || !network_.isSupported()) return;
    http_.get(
        baseUrl_ + "start?app=" + percentEncode(appId),
        [this, appId](const HttpResult& r) {
            // A failure here reaches no listener; only success is announced.
            if (!r.ok || !network_.initialize(appId)) return;
            started_ = true;
            if (listener_.didInitialize) listener_.didInitialize();
        },
        scope_);
}

// Creates the location's advert on first use and reuses it afterwards. The handlers look up
// listener_ when an event fires, not when the slot is made, so a listener set later still gets the
// events.
FullScreenAd& LocalInterstitialCache::slot(const std::string& location) {
    auto& ad = slots_[location];
    if (!ad) {
        ad = network_.createInterstitial();
        ad->setAdUnitId(location);
        AdListener l;
        l.loaded = [this, location] {
            if (listener_.didCache) listener_.didCache(location);
        };
        l.failed = [this, location](int code) {
            if (listener_.didFailToLoad) listener_.didFailToLoad(location, code);
        };
        l.leftApplication = [this, location] {
            if (listener_.didClick) listener_.didClick(location);
        };
        // The close button dismisses the advert and closes it; automatic caching then fetches the next.
        l.closed = [this, location] {
            if (listener_.didDismiss) listener_.didDismiss(location);
            if (listener_.didClose) listener_.didClose(location);
            if (autoCache_) cacheInterstitial(location);
        };
        ad->setListener(std::move(l));
    }
    return *ad;
}

void LocalInterstitialCache::cacheInterstitial(const std::string& location) {
    if (!started_) return;
    auto& ad = slot(location);
    // An advert that is already loaded is kept, and didCache isn't reported again.
    if (ad.isLoaded()) return;
    // A load that returns false sends no event of its own, so the failure is reported here; later
    // failures arrive through the slot's failed handler.
    if (!ad.load(AdRequest{}) && listener_.didFailToLoad) listener_.didFailToLoad(location, kAdErrorInvalidRequest);
}

bool LocalInterstitialCache::hasInterstitial(const std::string& location) const {
    auto it = slots_.find(location);
    // Uses find() so that asking about an unknown location doesn't create a slot.
    return it != slots_.end() && it->second->isLoaded();
}

void LocalInterstitialCache::showInterstitial(const std::string& location) {
    // With nothing ready, the caller gets a no-fill failure at once. The load started below serves
    // a later call; its advert isn't shown when it arrives.
    if (!started_ || !hasInterstitial(location)) {
        if (listener_.didFailToLoad) listener_.didFailToLoad(location, kAdErrorNoFill);
        if (started_ && autoCache_) cacheInterstitial(location);
        return;
    }
    slot(location).show();
}

}  // namespace lullen::platform
