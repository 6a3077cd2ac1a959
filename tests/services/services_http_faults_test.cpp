// The HTTP client against the local services with every injected fault: each ends in the failure path.
#include <gtest/gtest.h>

#include "services_test_support.h"

namespace lullen::services {
namespace {

using platform::HttpErrorKind;
using platform::HttpResult;

class FaultsTest : public testing::ServicesFixture {};

// One row of the table: a fault in the argument syntax, the request that meets it and the failure
// it must cause. The status is 0 where no usable HTTP answer came back.
struct InstantFault {
    const char* fault;
    const char* path;  // below the services' base address
    HttpErrorKind expected;
    int status;
};

TEST_F(FaultsTest, EachInstantFaultFailsOnTheFirstTick) {
    // Garbage counts as a connection failure just as a dropped connection does, while an oversized
    // body still reports the 200 that came with it.
    const InstantFault cases[] = {
        {"consent.php=status:500", "consent/consent.php?&application_id=app&os=LNX", HttpErrorKind::Status, 500},
        {"consent.php=drop", "consent/consent.php?&application_id=app&os=LNX", HttpErrorKind::Connection, 0},
        {"getAuth/index=garbage", "promo/index.php?r=getAuth/index&key=k", HttpErrorKind::Connection, 0},
        {"privacy.mobile.html=oversize", "site/privacy.mobile.html", HttpErrorKind::TooLarge, 200},
        {"images=status:404", "promo/images/uploads/star_garden.png", HttpErrorKind::Status, 404},
    };
    startAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Faults are swapped on the running services, so each row meets only its own. The request
        // log must survive this, since the count after the loop covers all rows.
        services->clearFaults();
        std::string error;
        ASSERT_TRUE(services->setFault(c.fault, error)) << error;
        auto result = fetch(services->baseUrl() + c.path, 1);
        ASSERT_TRUE(result.has_value()) << "no answer within one tick";
        EXPECT_FALSE(result->ok);
        EXPECT_EQ(result->error, c.expected) << result->describe();
        EXPECT_EQ(result->status, c.status);
        EXPECT_FALSE(result->errorText.empty());
    }
    // Every faulted request was still recorded, with its fault.
    ASSERT_EQ(services->requests().size(), std::size(cases));
    // Index 1 is the second row: a request is recorded even when its connection is dropped without
    // an answer.
    EXPECT_EQ(services->requests()[1].fault, "drop");
}

TEST_F(FaultsTest, StatusErrorKeepsTheBodyAndDiffersFromANetworkFailure) {
    options.faults.push_back({"campaign/view", Fault{FaultKind::Status, 503}});
    startAll();
    auto result = fetch(services->promoBase() + "index.php?r=campaign/view&key=k", 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpErrorKind::Status);
    EXPECT_EQ(result->status, 503);
    // The body of an error answer is handed on, which a caller can use to tell it from a request
    // that got no answer.
    EXPECT_NE(result->body.find("503"), std::string::npos);
}

TEST_F(FaultsTest, DelayBeyondTheTimeOutEndsInATimeOutOnGameTime) {
    // Set before startAll(), which passes the client options to the new client. At 5000 ms the
    // time-out falls well before the 20000 ms delay ends.
    clientOptions.totalTimeoutMs = 5000;
    options.faults.push_back({"consent.php", Fault{FaultKind::Delay, 20000}});
    startAll();
    auto result = fetch(services->consentBase() + "consent.php?&application_id=a&os=LNX", 400, 100);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpErrorKind::Timeout) << result->describe();
    // Sent at game time 0; the first tick at or past 5000 ms delivers the time-out.
    EXPECT_EQ(deliveredAt, 5000);
}

TEST_F(FaultsTest, DelayWithinTheTimeOutAnswersExactlyWhenGameTimeHasPassed) {
    options.faults.push_back({"cookie.privacy.php", Fault{FaultKind::Delay, 1000}});
    startAll();
    // The 100 ms frame divides the delay evenly. With the default 33 ms frame the first poll past
    // the hold would come at 1023 and the exact check would fail.
    auto result = fetch(services->consentBase() + "cookie.privacy.php", 400, 100);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->describe();
    EXPECT_EQ(deliveredAt, 1000);
    // An answer that has been released no longer counts as parked.
    EXPECT_EQ(services->parkedCount(), 0u);
}

TEST_F(FaultsTest, OfflineAddressRefusesAtOnce) {
    // The services still hand out a base address, but a connection to it fails within one tick and
    // nothing is recorded.
    options.offline = true;
    startAll();
    auto result = fetch(services->consentBase() + "consent.php?&application_id=a&os=LNX", 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpErrorKind::Connection) << result->describe();
    EXPECT_TRUE(services->requests().empty());
}

TEST_F(FaultsTest, StoppingTheServicesWhileAnAnswerIsHeldFailsTheRequest) {
    options.faults.push_back({"getAuth/index", Fault{FaultKind::Delay, 60000}});
    startAll();
    std::optional<HttpResult> result;
    client->get(services->promoBase() + "index.php?r=getAuth/index&key=k", [&](const HttpResult& r) { result = r; });
    tick();
    // Makes sure the answer really is held before stop(); otherwise the test could pass without
    // covering that case.
    ASSERT_EQ(services->parkedCount(), 1u);
    // Stopping must end the held exchange, so the client sees a connection failure within a few
    // ticks instead of waiting out the 60000 ms.
    services->stop();
    for (int i = 0; i < 5 && !result; ++i) tick();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpErrorKind::Connection) << result->describe();
    // The client outlives the services it was attached to.
    services.reset();
    tick();
    EXPECT_EQ(client->inFlight(), 0u);
}

}  // namespace
}  // namespace lullen::services
