// The local ad network against the local services: house adverts load with their picture, and every fault
// of the ad routes ends in a load error, never in an advert or a hang.
#include <gtest/gtest.h>

#include "platform/ads/InterstitialCache.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/device/UrlOpener.h"
#include "services/services_test_support.h"

namespace lullen::services::testing {
namespace {

// Records what the network asks it to draw and can press the advert's buttons.
class RecordingPresenter : public platform::AdPresenter {
public:
    std::optional<platform::AdCreative> shown, banner;
    // Kept from the last showFullScreen() call, so a test presses a button by calling clicked() or
    // closed() itself.
    FullScreenHooks hooks;
    void showFullScreen(const platform::AdCreative& c, FullScreenHooks h) override {
        shown = c;
        hooks = std::move(h);
    }
    void closeFullScreen() override { shown.reset(); }
    // Ignores the click callback, so banner clicks cannot be simulated with this presenter.
    void showBanner(const platform::AdCreative& c, bool, std::function<void()>) override { banner = c; }
    bool setBannerShown(bool) override { return banner.has_value(); }
    void removeBanner() override { banner.reset(); }
};

class AdNetworkTest : public ServicesFixture {
protected:
    // The services must be running before their address and the client are used. A failed ASSERT
    // here leaves only this function, not the calling test, but it still marks the test as failed.
    void startNetwork() {
        startAll();
        platform::LocalAdNetworkOptions o;
        o.baseUrl = services->adsBase();
        network = std::make_unique<platform::LocalAdNetwork>(*client, presenter, opener, o);
        ASSERT_TRUE(network->initialize(""));
    }
    // Loads one interstitial and returns the error code, or -1 when it loaded.
    int loadOne(platform::FullScreenAd& ad) {
        std::optional<int> outcome;
        platform::AdListener l;
        l.loaded = [&] { outcome = -1; };
        l.failed = [&](int code) { outcome = code; };
        // These three count in fixture members, so a test can check them after the load, when it
        // shows, clicks and closes the advert.
        l.opened = [&] { ++opened; };
        l.closed = [&] { ++closed; };
        l.leftApplication = [&] { ++left; };
        ad.setListener(l);
        EXPECT_TRUE(ad.load(platform::AdRequest{}));
        // Each tick moves the work forward. The limit of 400 turns a load that never ends into a
        // test failure instead of a hang.
        for (int i = 0; i < 400 && !outcome; ++i) tick();
        EXPECT_TRUE(outcome.has_value()) << "the load never ended";
        // -2 marks a load without any outcome, so it is not confused with -1 for success.
        return outcome.value_or(-2);
    }
    RecordingPresenter presenter;
    std::vector<std::string> openedUrls;
    platform::UrlOpener opener{[this](const std::string& url) {
        openedUrls.push_back(url);
        return true;
    }};
    // Declared after presenter and opener, so it is destroyed before the objects it was given.
    std::unique_ptr<platform::LocalAdNetwork> network;
    int opened = 0, closed = 0, left = 0;
};

TEST_F(AdNetworkTest, AHouseAdvertLoadsWithItsPictureShowsAndCloses) {
    startNetwork();
    auto ad = network->createInterstitial();
    ad->setAdUnitId("ca-app-pub-1/2");
    ASSERT_EQ(loadOne(*ad), -1);
    ASSERT_TRUE(ad->isLoaded());
    ASSERT_TRUE(ad->show());
    ASSERT_TRUE(presenter.shown.has_value());
    EXPECT_FALSE(presenter.shown->title.empty());
    ASSERT_TRUE(presenter.shown->picture.has_value());
    EXPECT_GT(presenter.shown->picture->width, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(ad->isLoaded());  // an advert shows once
    // A click counts as leaving the application and opens the store address of the advert being
    // shown.
    presenter.hooks.clicked();
    EXPECT_EQ(left, 1);
    ASSERT_EQ(openedUrls.size(), 1u);
    // Must be checked before closed(), since closing empties presenter.shown.
    EXPECT_EQ(openedUrls[0], presenter.shown->marketUrl);
    presenter.hooks.closed();
    EXPECT_EQ(closed, 1);
    // Only closeFullScreen() empties shown, so this proves that the network answers the closed
    // hook by telling the presenter to close.
    EXPECT_FALSE(presenter.shown.has_value());
    // The slash in the unit id must arrive encoded as %2F. One request in total means that showing
    // the advert did not fetch it again.
    EXPECT_EQ(services->countRequestsContaining("/ads/interstitial?unit=ca-app-pub-1%2F2"), 1u);
}

TEST_F(AdNetworkTest, EveryFaultOfTheRouteIsALoadError) {
    // A server error, a dropped connection, an unreadable body and a body that is too large must
    // all reach the listener as the same network error.
    const char* faults[] = {"ads/interstitial=status:500", "ads/interstitial=drop", "ads/interstitial=garbage",
                            "ads/interstitial=oversize"};
    startNetwork();
    for (const char* f : faults) {
        SCOPED_TRACE(f);
        // Removes the previous fault, so each round tests one fault by itself.
        services->clearFaults();
        std::string error;
        ASSERT_TRUE(services->setFault(f, error)) << error;
        auto ad = network->createInterstitial();
        ad->setAdUnitId("u");
        EXPECT_EQ(loadOne(*ad), platform::kAdErrorNetwork);
        EXPECT_FALSE(ad->isLoaded());
    }
}

TEST_F(AdNetworkTest, ADelayedAnswerLoadsLate) {
    startNetwork();
    std::string error;
    ASSERT_TRUE(services->setFault("ads/interstitial=delay:5000", error)) << error;
    auto ad = network->createInterstitial();
    ad->setAdUnitId("u");
    std::int64_t start = now;
    EXPECT_EQ(loadOne(*ad), -1);
    // The delay and the test's clock use the same unit. The load must still succeed, so this wait
    // may not be treated as a timeout.
    EXPECT_GE(now - start, 5000);
}

TEST_F(AdNetworkTest, ADestroyedAdvertDeliversNothing) {
    startNetwork();
    std::string error;
    ASSERT_TRUE(services->setFault("ads/interstitial=delay:500", error)) << error;
    // Declared outside the block, so the listener's reference stays valid even if a callback came
    // after the advert was destroyed.
    bool heard = false;
    {
        auto ad = network->createInterstitial();
        ad->setAdUnitId("u");
        platform::AdListener l;
        l.loaded = [&] { heard = true; };
        l.failed = [&](int) { heard = true; };
        ad->setListener(l);
        ASSERT_TRUE(ad->load(platform::AdRequest{}));
        // One tick lets the request get under way; the delay keeps its answer back until the
        // advert is gone.
        tick();
    }
    // Runs well past the block's end, giving a late answer the chance to arrive and be noticed.
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_FALSE(heard);
}

TEST_F(AdNetworkTest, TheSecondNetworkStartsCachesAndShows) {
    startAll();
    platform::LocalAdNetworkOptions o;
    o.baseUrl = services->ads2Base();
    platform::LocalAdNetwork second(*client, presenter, opener, o);
    // The cache sits on top of the second network and loads and shows its adverts through it, so
    // both use the same presenter.
    platform::LocalInterstitialCache sdk(*client, second, services->ads2Base(), true);
    std::vector<std::string> events;
    platform::InterstitialCacheListener l;
    l.didInitialize = [&] { events.push_back("init"); };
    l.didCache = [&](const std::string& loc) { events.push_back("cache " + loc); };
    l.didDismiss = [&](const std::string&) { events.push_back("dismiss"); };
    l.didClose = [&](const std::string&) { events.push_back("close"); };
    l.didClick = [&](const std::string&) { events.push_back("click"); };
    l.didFailToLoad = [&](const std::string&, int) { events.push_back("fail"); };
    sdk.setListener(l);
    sdk.showInterstitial(platform::InterstitialCache::kDefaultLocation);  // not started: a failure
    sdk.start("6a1e0c93d47b25f8e19a3c70", "3ca4f83b7f13aa6d5603f57d1e959ccb6924c292");
    // Starting is asynchronous, so ticks must pass before the cache may be used.
    for (int i = 0; i < 40 && !sdk.started(); ++i) tick();
    sdk.setAutoCacheAds(true);
    sdk.cacheInterstitial(platform::InterstitialCache::kDefaultLocation);
    for (int i = 0; i < 40 && !sdk.hasInterstitial("Default"); ++i) tick();
    sdk.showInterstitial("Default");
    ASSERT_TRUE(presenter.shown.has_value());
    presenter.hooks.clicked();
    presenter.hooks.closed();
    // The first entry comes from showing before the start. A click reports only "click", while
    // closing reports "dismiss" and then "close".
    const std::vector<std::string> want = {"fail", "init", "cache Default", "click", "dismiss", "close"};
    // Compared before further ticks, so the result of the automatic reload is not in the list yet.
    EXPECT_EQ(events, want);
    EXPECT_EQ(services->countRequestsContaining("3ca4f83b7f13aa6d5603f57d1e959ccb6924c292"), 0u);  // never sent
    for (int i = 0; i < 40 && !sdk.hasInterstitial("Default"); ++i) tick();
    EXPECT_TRUE(sdk.hasInterstitial("Default"));  // cached again by itself
}

}  // namespace
}  // namespace lullen::services::testing
