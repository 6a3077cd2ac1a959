// The singletons' shapes: construction only through init(), instance only after it.
#include <gtest/gtest.h>

#include "game/privacy/AdId.h"
#include "platform/adid/AdvertisingIdService.h"
#include "privacy_world.h"

namespace lullen::game {
namespace {

using testing::ConsentWorld;

// Checks that the boot gate and the identifier holder can be built only through init(), and how
// the device identifier is made, handed out and kept out of the log. The helper runs a call and
// returns the text of the std::logic_error it throws, so a refusal is compared by its message.
// Options and served scripts are set before startWorld(); the context and database it provides are
// then shared by the objects under test.
template <class F>
std::string errorOf(F f) {
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no error";
}

class ConsentGate : public ConsentWorld {};

TEST_F(ConsentGate, SingletonErrors) {
    startWorld();
    EXPECT_EQ(errorOf([] { BootUp::instance(); }), "Call init method first");
    EXPECT_EQ(errorOf([] { AdId::instance(); }), "Call init method first");
    EXPECT_EQ(errorOf([&] { BootUp direct({}, *ctx); }), "Instantiate with init() first");
    EXPECT_EQ(errorOf([&] { AdId direct({}, *ctx); }), "Instantiate with init() first");
    auto first = BootUp::init(*ctx);
    // A second init() hands back the object of the first call and makes no new one.
    EXPECT_EQ(BootUp::init(*ctx), first);
    EXPECT_EQ(&BootUp::instance(), first.get());
    EXPECT_EQ(&AdId::init(*ctx), &AdId::instance());
    // An existing instance does not open the constructor either.
    EXPECT_EQ(errorOf([&] { BootUp again({}, *ctx); }), "Instantiate with init() first");
    EXPECT_FALSE(first->isInit());
    EXPECT_TRUE(first->isIBA());  // until the gate closes
    EXPECT_FALSE(first->isCoppa());
    EXPECT_EQ(first->getContentRating(), "");
}

TEST_F(ConsentGate, ListenersCanJoinBeforeTheIdentifierExists) {
    options.adIdUnsupported = true;
    startWorld();
    int heard = 0;
    // The listener has to be in place before init(): the event fires while the object is being
    // built, and a later listener would miss it.
    auto h = AdId::addEventListener(AdId::IDFA_RECEIVED, [&](engine::Event&) { ++heard; });
    EXPECT_TRUE(AdId::hasEventListener(AdId::IDFA_RECEIVED));
    AdId::init(*ctx);
    EXPECT_EQ(heard, 1);  // unsupported: answered during the construction
    EXPECT_FALSE(AdId::isSupported());
    EXPECT_FALSE(AdId::instance().id().has_value());
    AdId::removeEventListener(h);
    EXPECT_FALSE(AdId::willTrigger(AdId::IDFA_RECEIVED));
}

TEST_F(ConsentGate, TheIdentifierIsStablePerInstall) {
    startWorld();
    // Two services over one database: equal answers show that the identifier lives in the store
    // and not in the object.
    platform::AdvertisingIdService a(*db, {}), b(*db, {});
    const std::string id = a.identifier();
    EXPECT_EQ(id.size(), 36u);
    // In the 36-character text form of a UUID, index 14 opens the third group (8 + 1 + 4 + 1
    // characters before it) and holds the version digit.
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(b.identifier(), id);
    std::optional<platform::AdvertisingIdAnswer> answer;
    platform::AdvertisingIdService limited(*db, {false, true});
    limited.request([&](const platform::AdvertisingIdAnswer& x) { answer = x; });
    EXPECT_FALSE(answer);  // answers come from poll()
    limited.poll();
    ASSERT_TRUE(answer);
    // The limit does not withhold the identifier; it travels beside it as a flag.
    EXPECT_EQ(answer->identifier, id);
    EXPECT_TRUE(answer->limitAdTracking);
    EXPECT_EQ(platform::identifierFingerprint(id).size(), 8u);
    EXPECT_NE(platform::identifierFingerprint(id), platform::identifierFingerprint(platform::randomUuid()));
}

TEST_F(ConsentGate, TheLogNamesOnlyWhetherAnIdentifierIsPresent) {
    serve("game_now.txt");
    startWorld();
    const std::string id = platform::AdvertisingIdService(*db, {}).identifier();
    ::testing::internal::CaptureStderr();
    bootGate();
    framesUntil([&] { return gate->isInit(); });
    // The capture ends before the assertions, as a failing ASSERT leaves the test at once and
    // would keep stderr captured.
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(gate->isInit());
    ASSERT_EQ(gate->advertiserId(), id);
    EXPECT_TRUE(logged("identifier: present"));
    // The ad networks receive the fingerprint as their device id: neither it nor the identifier is logged.
    const std::string fp = platform::identifierFingerprint(id);
    for (const std::string& secret : {id, fp}) {
        EXPECT_FALSE(logged(secret)) << secret;
        EXPECT_EQ(stderrText.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
}  // namespace lullen::game
