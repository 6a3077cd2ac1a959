// The ad manager and the second network on the local ad network, with the consent decided by the local
// consent server's script: the tags every request carries, the cap of eight interstitials per run, the
// advert break's sound, and the second network's dependence on interest-based advertising.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/Runtime.h"
#include "game/ads/AdMobAsV3.h"
#include "game/ads/ChartboostAs.h"
#include "game/game_time.h"
#include "game/privacy/BootUp.h"
#include "game/run/GameApp.h"
#include "game/shell/Mainclass.h"
#include "services/LocalServices.h"

using namespace lullen;
using namespace lullen::game;

namespace {

// Runs the whole game headless against the local services on a manual clock, so time passes as the
// tests ask. Each test first calls start(), which writes the consent script, starts the services
// and builds the app on their addresses. wait() and waitFor() then move the game on, and the
// checks read the managers' fields, the events they send and the requests the services recorded.
// The app uses the services and their clock reads the app, so on a restart and at the end the app
// goes first.
class AdsTest : public ::testing::Test {
protected:
    void TearDown() override {
        app_.reset();
        services_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Starts the services with a consent script that sets `values` and goes to the game, then the app.
    void start(const std::string& values) {
        // Process id, test name and a counter keep folders apart, both between test processes
        // running side by side and between several starts in one test.
        dir_ = std::filesystem::temp_directory_path() /
               ("lullen-ads-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::to_string(runs_++));
        std::filesystem::create_directories(dir_);
        // `values` is spliced in between two assignments, so it must end with a semicolon. The
        // stream is a temporary, so the file is written and closed by the end of this statement,
        // before the services are started.
        std::ofstream(dir_ / "consent.txt")
            << "btnMainConsent.scaleX:'0', onStart:' int_agree=1; " << values << " int_callback=1; goto=game;'\n";
        auto so = services::ServicesOptions::withData(LULLEN_SOURCE_DIR "/services/data");
        so.popupScript = dir_ / "consent.txt";
        // On a second start the old app must go before the services it talks to are replaced.
        app_.reset();
        // The services' time is the game's time. The app does not exist yet when they start, hence
        // the 0; `app_` is looked up on each call, so the app made below is picked up without
        // further wiring.
        services_ = std::make_unique<services::LocalServices>(
            so, [this] { return app_ ? app_->runtime().clock().nowMs() : std::int64_t{0}; });
        std::string why;
        ASSERT_TRUE(services_->start(&why)) << why;
        Options o;
        o.dataDir = (dir_ / "data").string();
        o.documentsDir = (dir_ / "docs").string();
        o.homeDir = dir_.string();
        o.consentBase = services_->consentBase();
        o.promoBase = services_->promoBase();
        o.privacyPageUrl = services_->privacyPageUrl();
        o.adsBase = services_->adsBase();
        o.ads2Base = services_->ads2Base();
        o.ads = "local";
        o.headless = true;
        app_ = std::make_unique<GameApp>(o, std::make_unique<engine::ManualClock>());
        services_->attach(app_->http());
        // Borrowed from the app and renewed by each start; a pointer taken from an earlier app
        // must not be kept across one.
        host_ = dynamic_cast<Mainclass*>(app_->document());
        ASSERT_NE(host_, nullptr);
    }
    void wait(double ms) { test_support::runGame(*app_, ms); }
    template <class F>
    bool waitFor(F done, double limitMs) {
        // The limit is game time. A false result means it ran out, so callers assert on it.
        return test_support::runGameUntil(*app_, done, limitMs);
    }
    engine::Runtime& rt() { return app_->runtime(); }
    AdMobAsV3& ads() { return *host_->adMob(); }
    // The query of the first interstitial request.
    std::string firstInterstitialQuery() {
        // An empty string means that no such request has been made yet, which is what the tag test
        // waits on.
        for (const auto& r : services_->requests())
            if (r.route == "ads/interstitial") return r.query;
        return {};
    }
    // Sends the click straight to the button, past the stage's hit testing, so neither its place
    // on screen nor its visibility matters here.
    void pressClose() {
        auto* advert = ads().shownAdvert();
        ASSERT_NE(advert, nullptr);
        auto close = advert->getChildByName("close");
        ASSERT_NE(close, nullptr);
        engine::Event click(engine::events::Click);
        close->dispatchEvent(click);
    }

    std::filesystem::path dir_;
    int runs_ = 0;
    std::unique_ptr<services::LocalServices> services_;
    std::unique_ptr<GameApp> app_;
    Mainclass* host_ = nullptr;
};

// `values` goes into the consent script; `present` and `absent` are plain substrings of the
// request's query. An absent entry without a value, such as "child_directed", rules the tag out
// whatever its value would be.
struct TagCase {
    const char* name;
    const char* values;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

// Each case starts the services and the app afresh, so that its consent is decided at boot and the
// first interstitial request already has to carry it. In the first two cases the identifier must
// be missing although int_iba is 1: an age tag alone is enough to drop it.
TEST_F(AdsTest, RequestsCarryTheTagsOfTheConsentDecision) {
    const TagCase cases[] = {
        {"under age of consent wins over child-directed",
         "int_iba=1; int_coppa=1; int_coppa_eu=1; str_content_rating=str_PG;",
         {"content_rating=PG", "under_age_of_consent=1"},
         {"child_directed", "device_id="}},
        {"child-directed",
         "int_iba=1; int_coppa=1; int_coppa_eu=0; str_content_rating=str_G;",
         {"child_directed=1", "content_rating=G"},
         {"under_age_of_consent", "device_id="}},
        {"neither tag: personalised, with the identifier's fingerprint",
         "int_iba=1; int_coppa=0; int_coppa_eu=0; str_content_rating=str_MA;",
         {"content_rating=MA", "device_id="},
         {"under_age_of_consent", "child_directed", "npa="}},
        {"rating never set: general audiences",
         "int_iba=1; int_coppa=0; int_coppa_eu=0;",
         {"content_rating=G"},
         {"content_rating=T", "under_age_of_consent", "child_directed"}},
        {"interest-based advertising refused: non-personalised, no identifier",
         "int_iba=0; int_coppa=0; int_coppa_eu=0; str_content_rating=str_T;",
         {"npa=1", "content_rating=T"},
         {"device_id=", "under_age_of_consent", "child_directed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.values);
        ASSERT_TRUE(waitFor([&] { return !firstInterstitialQuery().empty(); }, 12000));
        std::string q = firstInterstitialQuery();
        for (const char* p : c.present) EXPECT_NE(q.find(p), std::string::npos) << q << " lacks " << p;
        for (const char* a : c.absent) EXPECT_EQ(q.find(a), std::string::npos) << q << " has " << a;
        // The test devices go out whatever the consent, so this stands outside the table. %2C is
        // an encoded comma: the list's separator must survive as part of the value.
        EXPECT_NE(q.find("test_devices=5C1E0A9F3B7D42E6A8C0F1D3B5E7A9C2%2C"), std::string::npos) << q;
    }
}

TEST_F(AdsTest, TheNinthInterstitialIsRefusedAndBreaksStillGoOn) {
    start("int_iba=1; int_coppa=0; int_coppa_eu=0; str_content_rating=str_PG;");
    ASSERT_TRUE(waitFor([&] { return ads().field("interstitialReady") == engine::ScenarioValue{true}; }, 12000));
    wait(7100);  // past the guard after the app's start
    int bannerGone = 0;
    ads().addEventListener(AdMobAsV3::DESTROY_BANNER, [&](engine::Event&) { ++bannerGone; });
    // The count of shown adverts belongs to the class, not to one manager, and must go up by one
    // on each pass. The wait after closing gives the next advert time to load.
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(waitFor([&] { return ads().field("interstitialReady") == engine::ScenarioValue{true}; }, 3000));
        ads().showInterstitialAd(false);
        ASSERT_NE(ads().shownAdvert(), nullptr);
        EXPECT_EQ(AdMobAsV3::classState().interstialShowedUp, n);
        EXPECT_EQ(bannerGone, n);  // the banner goes before every interstitial
        // Capturing starts just before the eighth advert closes, so a limit message written by the
        // close or in the 2.1 s after it is caught. The matching read after the loop ends the
        // capture.
        if (n == 8) ::testing::internal::CaptureStderr();
        pressClose();
        wait(2100);
    }
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[AdMob] reached Maximum Interstitial Limit"), std::string::npos);
    // Taken once the cap is reached; the last check compares against it to show that the refused
    // ninth advert asks the network for nothing.
    std::size_t requests = services_->countRequestsContaining("/ads/interstitial?");
    int failed = 0, ended = 0;
    // Added after the eight adverts, so these counters hold the ninth call's events alone.
    ads().addEventListener(AdMobAsV3::FAILED_LOAD, [&](engine::Event&) { ++failed; });
    ads().addEventListener(AdMobAsV3::TIMER_ENDED, [&](engine::Event&) { ++ended; });
    // The refused call still runs like a break: `loading` goes up at once, one failure and one
    // timer end arrive within 3 s, and by 4.1 s `loading` is down again. Whatever waits for the
    // break's end is therefore not left hanging.
    ads().showInterstitialAd(true);
    EXPECT_EQ(ads().field("loading"), engine::ScenarioValue{true});
    wait(3000);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ads().shownAdvert(), nullptr);
    wait(1100);
    EXPECT_EQ(ads().field("loading"), engine::ScenarioValue{false});
    EXPECT_EQ(services_->countRequestsContaining("/ads/interstitial?"), requests);  // no more loads this run
}

TEST_F(AdsTest, TheBreakBeforeLevelFourIsSilentUntilTheAdvertCloses) {
    start("int_iba=1; int_coppa=0; int_coppa_eu=0;");
    ASSERT_TRUE(waitFor([&] { return host_->currentLabel() == "startpage"; }, 14000));
    wait(1000);
    host_->setLev(1);
    host_->gotoAndStop("gamepage");
    // Together with the second on the start page this gets past the guard after the app's start,
    // which would otherwise hold the advert back.
    wait(7000);
    ASSERT_TRUE(waitFor([&] { return ads().field("interstitialReady") == engine::ScenarioValue{true}; }, 3000));
    host_->setLev(4);
    // Leaving the level with 4 set begins the break. The preloader and the silence must be there
    // at once, before the advert, which may take a 3000 ms tick to show; the limit of 3200 leaves
    // a little room.
    host_->removefun();
    EXPECT_TRUE(host_->preloaderActive());
    EXPECT_FALSE(host_->sound().mixer().isPlaying("bgSound"));
    ASSERT_TRUE(waitFor([&] { return ads().shownAdvert() != nullptr; }, 3200));
    EXPECT_EQ(host_->currentLabel(), "gamepage");
    EXPECT_FALSE(host_->sound().mixer().isPlaying("bgSound"));
    // No game time passes between the close and the checks, so the preloader must go and the music
    // return within the click itself.
    pressClose();
    EXPECT_FALSE(host_->preloaderActive());
    EXPECT_TRUE(host_->sound().mixer().isPlaying("bgSound"));
}

TEST_F(AdsTest, TheSecondNetworkStaysOffWithoutInterestBasedAdvertising) {
    start("int_iba=0; int_coppa=0; int_coppa_eu=0;");
    ASSERT_TRUE(waitFor([&] { return BootUp::instance().isInit(); }, 12000));
    // Something that must not happen needs time in which it could: the network gets a second here,
    // and another after the consent event below.
    wait(1000);
    auto* cb = host_->chartboostCl();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->field("started"), engine::ScenarioValue{false});
    // The event is sent by hand while int_iba is still 0, so hearing it must not be enough to
    // start the network; the stored decision has to be looked at again.
    BootUp::instance().dispatch(BootUp::CONSENT_ACQUIRE);  // a later consent change
    wait(1000);
    EXPECT_EQ(cb->field("started"), engine::ScenarioValue{false});
    EXPECT_EQ(host_->chartBoost(), nullptr);
    // Counts from the app's start, so a request made before the second event would fail this too.
    EXPECT_EQ(services_->countRequestsContaining("/ads2/"), 0u);
}

// The second argument of loadInterstitialAd sets the wait: 5 with an advert ready, 3 with a
// failing load, and 0 for a wait without end. The checks stand just before and just after each
// expected tick, so a changed tick length fails on one side or the other.
TEST_F(AdsTest, TheWaitTimerShowsEndsOrIsCutShortByAnActivation) {
    start("int_iba=1; int_coppa=0; int_coppa_eu=0;");
    ASSERT_TRUE(waitFor([&] { return ads().field("interstitialReady") == engine::ScenarioValue{true}; }, 12000));
    wait(7100);
    std::vector<std::string> events;
    for (const char* type : {AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED})
        ads().addEventListener(type, [&events](engine::Event& e) { events.push_back(e.type()); });
    // A loaded advert: one 3000 ms tick, then it shows.
    ads().loadInterstitialAd(false, 5, false);
    // 2900 ms is short of the 3000 ms tick; the 200 ms below carry the clock to 3100, past it.
    wait(2900);
    EXPECT_EQ(ads().shownAdvert(), nullptr);
    wait(200);
    ASSERT_NE(ads().shownAdvert(), nullptr);
    pressClose();
    wait(2100);
    EXPECT_TRUE(events.empty());
    // Nothing can load now: the load fails, three 1000 ms ticks pass, then the timer gives up.
    std::string error;
    ASSERT_TRUE(waitFor([&] { return ads().field("interstitialReady") == engine::ScenarioValue{true}; }, 3000));
    ads().showInterstitialAd(false);  // use the loaded one up
    pressClose();
    // Set before any game time passes after the close, so that no fresh advert can load in place
    // of the one just used up.
    ASSERT_TRUE(services_->setFault("ads/interstitial=status:500", error)) << error;
    wait(2100);
    // Drops what the failing loads after the close have sent, so that the list below belongs to
    // the next call alone.
    events.clear();
    ads().loadInterstitialAd(false, 3, false);
    // At 2950 ms two of the three ticks have passed and the list holds just the load's own
    // failure. The third, at 3000 ms, adds a second failure and the timer's end.
    wait(2950);
    const std::vector<std::string> failedLoad = {"FAILED_LOAD"};
    EXPECT_EQ(events, failedLoad);  // the failed load itself
    wait(100);
    const std::vector<std::string> ended = {"FAILED_LOAD", "FAILED_LOAD", "TIMER_ENDED"};
    EXPECT_EQ(events, ended);
    // An endless wait, cut short by the app coming back.
    services_->clearFaults();
    // The answer is held back for 60 s of game time, far longer than the 7 s spent here, so
    // neither a loaded advert nor a failed load can end the wait.
    services_->setFault("ads/interstitial=delay:60000", error);
    events.clear();
    ads().loadInterstitialAd(false, 0, false);
    wait(5000);
    EXPECT_TRUE(events.empty());
    rt().setActive(false);
    wait(2000);
    // No wait follows: the events must be out by the time this call returns.
    rt().setActive(true);
    const std::vector<std::string> cut = {"FAILED_LOAD", "TIMER_ENDED"};
    EXPECT_EQ(events, cut);
}

TEST_F(AdsTest, ARewardedClipCountsDownRewardsAndPreloadsTheNext) {
    start("int_iba=1; int_coppa=0; int_coppa_eu=0;");
    ASSERT_TRUE(waitFor([&] { return BootUp::instance().isInit(); }, 12000));
    const Options& s = app_->options();
    // A manager of the test's own, given a rewarded unit as its last argument. Making it is enough
    // to load the first clip: the request below arrives without a call to load.
    AdMobAsV3 manager(app_->context(), s.admobAndroidBanner, s.admobAndroidInterstitial, "", "", 1280, 768, false,
                      false, false, "", "ca-app-pub-7301846259310472/1122334455");
    std::vector<std::string> events;
    for (const char* type : {AdMobAsV3::REWARDED_OPENED, AdMobAsV3::REWARDED_STARTED, AdMobAsV3::REWARDED_REWARDED,
                             AdMobAsV3::REWARDED_CLOSED, AdMobAsV3::FAILED_LOAD})
        manager.addEventListener(type, [&events](engine::Event& e) { events.push_back(e.type()); });
    ASSERT_TRUE(waitFor([&] { return services_->countRequestsContaining("/ads/rewarded?unit=") == 1; }, 1000));
    wait(2100);  // past the rewarded guard
    manager.showRewardAd();
    engine::MovieClip* clip = manager.shownAdvert();
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->getChildByName("close")->visible());
    // The reward falls due at 5000 ms: at 4900 there must be none, at 5100 it is there and the
    // close button shows.
    wait(4900);
    EXPECT_FALSE(manager.didReceiveReward());
    wait(200);
    EXPECT_TRUE(manager.didReceiveReward());
    auto close = clip->getChildByName("close");
    ASSERT_TRUE(close->visible());
    engine::Event click(engine::events::Click);
    close->dispatchEvent(click);
    // The whole list is compared, so order counts, the reward comes before the close, and a
    // FAILED_LOAD anywhere would fail the test.
    const std::vector<std::string> want = {"REWARDED_OPENED", "REWARDED_STARTED", "REWARDED_REWARDED",
                                           "REWARDED_CLOSED"};
    EXPECT_EQ(events, want);
    wait(200);
    EXPECT_EQ(services_->countRequestsContaining("/ads/rewarded?unit="), 2u);
    manager.showRewardAd();  // the next one is loaded and shows
    EXPECT_NE(manager.shownAdvert(), nullptr);
}

TEST_F(AdsTest, TheBackKeyOverARewardedClipWaitsForItsCloseButton) {
    start("int_iba=1; int_coppa=0; int_coppa_eu=0;");
    ASSERT_TRUE(waitFor([&] { return BootUp::instance().isInit(); }, 12000));
    const Options& s = app_->options();
    AdMobAsV3 manager(app_->context(), s.admobAndroidBanner, s.admobAndroidInterstitial, "", "", 1280, 768, false,
                      false, false, "", "ca-app-pub-7301846259310472/1122334455");
    int closed = 0, keysHeard = 0;
    manager.addEventListener(AdMobAsV3::REWARDED_CLOSED, [&closed](engine::Event&) { ++closed; });
    // Listens on the stage itself, so it counts the keys that get past the advert.
    rt().stage().addEventListener(engine::events::KeyDown, [&keysHeard](engine::Event&) { ++keysHeard; });
    ASSERT_TRUE(waitFor([&] { return services_->countRequestsContaining("/ads/rewarded?unit=") == 1; }, 1000));
    wait(2100);
    manager.showRewardAd();
    ASSERT_NE(manager.shownAdvert(), nullptr);
    // Before its end the clip keeps the keys and stays: nothing under it hears them, the app is not closed.
    EXPECT_FALSE(rt().stage().key(engine::DeviceKey::Back));
    // The result does not tell whether a key was kept: Menu gives true here although the stage's
    // listener never hears it. `keysHeard` is what shows that.
    EXPECT_TRUE(rt().stage().key(engine::DeviceKey::Menu));
    EXPECT_NE(manager.shownAdvert(), nullptr);
    EXPECT_EQ(closed, 0);
    // Past the clip's 5 s. From here Back does the close button's work: the clip goes and
    // REWARDED_CLOSED is sent once, yet that key press still does not reach the stage. The next
    // one does.
    wait(5100);
    EXPECT_FALSE(rt().stage().key(engine::DeviceKey::Back));
    EXPECT_EQ(manager.shownAdvert(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(keysHeard, 0);
    EXPECT_FALSE(rt().stage().key(engine::DeviceKey::Back)) << "the leave dialog takes it now";
    EXPECT_EQ(keysHeard, 1);
}

TEST_F(AdsTest, ASecondNetworkMadeAfterTheGateClosedStartsAtOnce) {
    start("int_iba=1; int_coppa=0; int_coppa_eu=0;");
    ASSERT_TRUE(waitFor([&] { return BootUp::instance().isInit(); }, 12000));
    const Options& s = app_->options();
    // Made once the consent gate is over, so the event that announced it is already past. The
    // object has to read the decision itself, and `started` must be true as soon as it is made.
    ChartboostAs late(app_->context(), s.chartboostAppId, s.chartboostSignature, "_IOS_APP_ID_HERE", "_IOS_SIG_ID_HERE",
                      *host_);
    EXPECT_EQ(late.field("started"), engine::ScenarioValue{true});
    bool ready = false;
    // The listener can be added after the start because INIT_READY is not sent from the
    // constructor; it comes later, as game time passes.
    late.addEventListener(ChartboostAs::INIT_READY, [&](engine::Event&) { ready = true; });
    ASSERT_TRUE(waitFor([&] { return ready; }, 1000));
    EXPECT_NE(late.getChartboostInstance(), nullptr);
}

}  // namespace
