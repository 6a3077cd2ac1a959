// The promotion client against the local services: its start, the auth state, the answers it keeps or drops,
// the device keys while the window is open, and faults of every promotion route.
#include "engine/display/Stage.h"
#include "game/orbicast/extension/OrbicastExtension.h"
#include "orbicast_world.h"

using namespace lullen;
using lullen::game::OrbiCast;

namespace {

using Client = test_support::PromoWorld;

// Runs the promotion client in an app against local services and checks what it sends, stores and
// shows. Most tests follow one path: prepare answers or faults, start the app, start the client,
// and wait until authState() is 1, which means that an answer has been handled. The results are
// then read from the static state of OrbiCast, the more-games window and the request counts.
// Answers and faults must be in place before the client starts, because its first authorization
// request follows from that.
TEST_F(Client, StartsOnceHoweverOftenItIsAsked) {
    startApp();
    game::OrbiCast::init(app_->context(), kKey);
    // init() alone does not start the client. That takes initByEvent().
    EXPECT_FALSE(OrbiCast::started());
    // Forty calls 33 ms apart cover about 1.3 s, so they come before, during and after the start.
    // The single request counted below shows that the repeats do nothing.
    for (int i = 0; i < 40; ++i) {
        OrbiCast::initByEvent();
        wait(33);
    }
    wait(1000);
    EXPECT_TRUE(OrbiCast::started());
    EXPECT_EQ(requests("getAuth/index"), 1u);
    EXPECT_EQ(OrbiCast::authState(), 1);
}

TEST_F(Client, WithoutTheGateTheExtensionGivesTheFirstDeviceId) {
    startApp();
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    std::string id = game::extension::Orbicast::service().uniqueId();
    // The first authorization marks the install as new and already carries the identifier, so it
    // has to be read from the extension before the request is built.
    EXPECT_EQ(requests("&install=true&udid=" + id + "&"), 1u);
    EXPECT_EQ(app_->context().store.get("OrbiCast_data", "UDID"), nlohmann::json(id));
    EXPECT_EQ(OrbiCast::installedList(), kKey);
}

TEST_F(Client, WithoutTheExtensionTheClientStillRuns) {
    startApp();
    // The switch belongs to the app's extensions, so it comes after startApp(), but before the
    // client tries to open one.
    app_->extensions().setUnavailable(true);
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    // What is unknown is sent as the word null, and the request still goes out.
    EXPECT_EQ(requests("&install=true&udid=null&instantiate=true&installed_games=null"), 1u);
    EXPECT_TRUE(OrbiCast::moreGamesEnable());
}

TEST_F(Client, AnAnswerWithoutEntriesDisablesTheWindowDespiteTheCache) {
    startApp();
    startClient();
    // Both conditions are needed: the queue is also empty before the list has arrived. Thirteen
    // downloads mean that the cache is filled for the second start.
    ASSERT_TRUE(waitFor([&] { return window().queued() == 0 && window().downloadsStarted() == 13; }, 20000));
    servePromoFile("auth.json", R"({"success":true,"master_id":5,"moreapps":{"total":0,"games":[]}})");
    restartServices();
    startApp();
    startClient();
    EXPECT_TRUE(OrbiCast::moreGamesEnable());  // from the cache
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    // The answer overrules the cache: an empty list turns off a window that was available a moment
    // ago.
    EXPECT_FALSE(OrbiCast::moreGamesEnable());
    OrbiCast::showMoreGamesApp(&stage());
    EXPECT_FALSE(window().isOpen());
    // The rest of the answer still counts.
    EXPECT_EQ(OrbiCast::masterId(), 5);
}

// An authorization answer, with the banner version and alignment expected after it.
struct Alignment {
    const char* answer;
    int version, align;
};
void PrintTo(const Alignment& c, std::ostream* os) { *os << c.answer; }
class AnswerSettings : public test_support::PromoWorld, public ::testing::WithParamInterface<Alignment> {};
TEST_P(AnswerSettings, ZeroKeepsWhatInitGave) {
    servePromoFile("auth.json", GetParam().answer);
    startApp();
    // Gives version 2 and alignment -1 to init. No answer below contains these values, so finding
    // them afterwards means they were kept.
    startClient(2, -1);
    // The state becomes 1 even for an answer with success false, so this wait suits each case.
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    EXPECT_EQ(OrbiCast::bannerVersion(), GetParam().version);
    EXPECT_EQ(OrbiCast::bannerAlign(), GetParam().align);
}
// A zero, a missing field and an answer without success keep 2 and -1. The third case, with
// success and values other than zero, replaces both.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerSettings,
                         ::testing::Values(Alignment{R"({"success":true,"banner_version":0,"banner_align":0})", 2, -1},
                                           Alignment{R"({"success":true})", 2, -1},
                                           Alignment{R"({"success":true,"banner_version":1,"banner_align":1})", 1, 1},
                                           Alignment{R"({"success":false,"banner_version":1,"banner_align":1})", 2,
                                                     -1}));

TEST_F(Client, ASecondAnswerBeforeTheResetIsIgnored) {
    startApp();
    int answers = 0;
    // Adds 1 for a log event whose text mentions getAuth and 0 for others, so it counts the
    // answers handled and not the requests sent.
    OrbiCast::DISPACHER().addEventListener(
        OrbiCast::EXTERNAL_LOG,
        [&](engine::Event&) { answers += OrbiCast::testEventText().find("getAuth") != std::string::npos; }, scope_);
    std::string error;
    // The delay of 7 s is chosen to outlast the reset at 6 s, so a second request can go out while
    // the first is still unanswered.
    ASSERT_TRUE(services_->setFault("getAuth/index=delay:7000", error)) << error;
    startClient();
    wait(6100);  // the first answer is still held; the auth state was reset at 6 s
    EXPECT_EQ(OrbiCast::authState(), 0);
    services_->clearFaults();
    // With the state back at 0, a network change makes the client authorize again.
    app_->networkChanges().reportChange();
    // Ends about 9.1 s after the start, past the 7 s delay, so the held answer has had its time as
    // well.
    wait(3000);
    EXPECT_EQ(requests("getAuth/index"), 2u);
    // Two requests went out, but only one answer was handled.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(OrbiCast::authState(), 1);
}

TEST_F(Client, AnswersWithTextIdsAreTakenAndUnusableEntriesSkipped) {
    servePromoFile("auth.json", R"({"success":"true","master_id":"77","moreapps":{"total":"2","games":[)"
                                R"({"campaign_id":"31","id_game":"101","featured":true,"title":"T"},)"
                                R"({"campaign_id":"thirty","id_game":102}]}})");
    ::testing::internal::CaptureStderr();
    startApp();
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    // Read after the authorization, because the skipped entry is reported while the answer is
    // being handled.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(OrbiCast::masterId(), 77);
    EXPECT_TRUE(OrbiCast::moreGamesEnable());
    // The total says 2, but the entry with the campaign "thirty" is left out. The other one is
    // kept with its text ids, and its true becomes 1.
    ASSERT_EQ(window().viewList().size(), 1u);
    EXPECT_EQ(window().getGameInfo(0)->featured, 1);
    EXPECT_NE(err.find("[ORBICAST] skipping more-games entry 1: its campaign_id cannot be used"), std::string::npos)
        << err;
}

TEST_F(Client, TheMasterIdIsKeptWhenTheAnswerSaysNoSuccess) {
    servePromoFile("auth.json", R"({"success":false,"master_id":55})");
    startApp();
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    // Unlike the banner settings, the master id is taken from an answer without success.
    EXPECT_EQ(OrbiCast::masterId(), 55);
}

TEST_F(Client, BackAndMenuKeysCloseTheWindowBeforeTheGameHearsThem) {
    startApp();
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::moreGamesEnable(); }, 3000));
    int gameHeard = 0, dismissed = 0;
    // Added before the window opens. The client must still get the key first, so it cannot depend
    // on the order in which listeners were added.
    stage().addEventListener(
        engine::events::KeyDown, [&](engine::Event&) { ++gameHeard; }, scope_);
    OrbiCast::DISPACHER().addEventListener(
        OrbiCast::MOREAPPS_DISMISSED, [&](engine::Event&) { ++dismissed; }, scope_);
    for (auto key : {engine::DeviceKey::Back, engine::DeviceKey::Menu}) {
        // The key before has closed the window, so each key needs it opened again.
        OrbiCast::showMoreGamesApp(&stage());
        ASSERT_TRUE(window().isOpen());
        stage().key(key);
        EXPECT_FALSE(window().isOpen());
        EXPECT_EQ(gameHeard, 0);
    }
    EXPECT_EQ(dismissed, 2);
    // With the window closed the keys reach the game. The back key's default action is not the client's: in
    // this demo scene, without the leave dialog, nothing keeps it from closing the app.
    EXPECT_TRUE(stage().key(engine::DeviceKey::Back));
    EXPECT_EQ(gameHeard, 1);
    // A key pressed while the window is closed must not report another dismissal.
    EXPECT_EQ(dismissed, 2);
}

TEST_F(Client, StorePagesOpenThroughTheDeviceLayer) {
    startApp();
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::moreGamesEnable(); }, 3000));
    int clicked = 0;
    OrbiCast::DISPACHER().addEventListener(
        OrbiCast::MOREAPPS_CLICKED, [&](engine::Event&) { ++clicked; }, scope_);
    OrbiCast::showMoreGamesApp(&stage());
    wait(100);
    auto* row = window().view().rowShowing(5);  // its store address uses the store's own scheme
    ASSERT_NE(row, nullptr);
    // The row's centre in stage coordinates, which is what the pointer calls expect.
    auto at = row->getBounds(&stage()).center();
    stage().pointerDown(at.x, at.y);
    wait(33);
    stage().pointerUp(at.x, at.y);
    wait(500);
    EXPECT_EQ(clicked, 0) << "nothing is reported before the grown-ups' check";
    EXPECT_TRUE(opened().empty());
    // Only the solved check lets the tap go on to the report and the store page.
    ASSERT_TRUE(solveGate());
    wait(500);
    EXPECT_EQ(clicked, 1);
    ASSERT_EQ(opened().size(), 1u);
    // The address with the store's own scheme has become the matching web address.
    EXPECT_EQ(opened()[0], "https://play.google.com/store/apps/details?id=com.quillora.game106");
    EXPECT_EQ(requests("sendData/moreappsClick&id_campaign=36&game_id=106&master_id=4217"), 1u);
    // Opening a store page does not close the window.
    EXPECT_TRUE(window().isOpen());
}

TEST_F(Client, TwoGamesOnOneDeviceShareTheirRecord) {
    const std::string other = "0123456789abcdef0123456789abcdef";
    // The two names stand for two games on one device. What the second one knows of the first can
    // only come through the shared places.
    startApp(kKey, "first");
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    EXPECT_EQ(OrbiCast::installedList(), kKey);
    startApp(other, "second");
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    EXPECT_EQ(OrbiCast::installedList(), std::string(kKey) + "," + other);
    startApp(kKey, "first");
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    // The first game now knows of the second, and its own key is not added twice.
    EXPECT_EQ(OrbiCast::installedList(), std::string(kKey) + "," + other);
    // The second authorization of a run carries the record.
    wait(6100);
    app_->networkChanges().reportChange();
    wait(500);
    // The two are the first game's restart and the authorization after the network change. Only
    // the latter carries the record, hence the count of 1 below.
    EXPECT_EQ(requests("&install=false&udid="), 2u);
    EXPECT_EQ(requests("installed_games=" + std::string(kKey) + "," + other), 1u);
}

// The parameter is the kind of fault, put after the route: "images=drop" for example.
class RouteFaults : public test_support::PromoWorld, public ::testing::WithParamInterface<const char*> {};
TEST_P(RouteFaults, LeaveTheGamePlayable) {
    startApp();
    for (const char* route : {"getAuth/index", "campaign/viewMoreapps", "campaign/view", "images",
                              "sendData/impression", "sendData/moreappsImpression"}) {
        std::string error;
        ASSERT_TRUE(services_->setFault(std::string(route) + "=" + GetParam(), error)) << error;
    }
    // The banner is placed at once, without waiting for an authorization that may not come.
    startClient();
    auto banner = app_->runtime().library().create("Orbicast");
    stage().addChild(banner);
    long long ticks = app_->runtime().ticks();
    wait(3000);
    OrbiCast::showMoreGamesApp(&stage());
    wait(9000);
    // Putting the same area back starts a second build while the faults are still active.
    stage().removeChild(banner.get());
    stage().addChild(banner);
    wait(3000);
    // The waits add up to 15 s, which is 450 ticks at 30 a second. At least 448 must have run, so
    // no fault may hold up the game loop.
    EXPECT_GE(app_->runtime().ticks() - ticks, 15 * 30 - 2);
    EXPECT_FALSE(window().isOpen());  // nothing usable arrived, and the cache is empty
    EXPECT_EQ(OrbiCast::bannerBase(), nullptr);
    EXPECT_GE(requests("getAuth/index"), 1u);
}
// The delay of 20 s is longer than the 15 s of the test, so it stands for a service that does not
// answer in time.
INSTANTIATE_TEST_SUITE_P(Kinds, RouteFaults,
                         ::testing::Values("status:500", "drop", "garbage", "oversize", "delay:20000"));

}  // namespace
