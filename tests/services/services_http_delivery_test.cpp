// Delivery rules of the HTTP client against the local services: settle, close, form POST records.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "services/ServerPool.h"
#include "services_test_support.h"

namespace lullen::services {
namespace {

using platform::HttpResult;

// Nothing runs until startAll(), which builds the services and the client from the fixture's
// options, so a test sets its faults and log file before that call.
class DeliveryTest : public testing::ServicesFixture {};

TEST_F(DeliveryTest, SettleMakesAnImmediateAnswerArriveAtTheNextPoll) {
    startAll();
    std::optional<HttpResult> result;
    client->get(services->consentBase() + "consent.php?&application_id=app.id&os=LNX",
                [&](const HttpResult& r) { result = r; });
    EXPECT_FALSE(result) << "answers never arrive inside get()";
    EXPECT_TRUE(platform::HttpClientHooks::settle(*client));
    EXPECT_FALSE(result) << "settle() delivers nothing itself";
    client->poll();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->describe();
    std::ifstream file(LULLEN_SOURCE_DIR "/services/data/consent/popup.txt");
    std::stringstream script;
    script << file.rdbuf();
    EXPECT_EQ(result->body, script.str());
}

TEST_F(DeliveryTest, ClosedRequestsNeverDeliver) {
    // The hold is 500 ms of game time, so with frames of 33 ms it outlasts the single tick before
    // held is closed.
    options.faults.push_back({"getAuth/index", Fault{FaultKind::Delay, 500}});
    startAll();
    int calls = 0;
    auto count = [&](const HttpResult&) { ++calls; };
    // Closed before it was sent out, closed while held by a delay, and closed by an earlier callback of
    // the same poll.
    client->get(services->privacyPageUrl(), count).close();
    auto held = client->get(services->promoBase() + "index.php?r=getAuth/index&key=k", count);
    // Declared ahead of the callback that captures it by reference and filled in only after that
    // callback is registered. This works because get() never calls back itself.
    platform::HttpRequest second;
    client->get(services->consentBase() + "cookie.privacy.php", [&](const HttpResult& r) {
        count(r);
        second.close();
    });
    // Sent after the cookie request so that its answer comes later in the same poll, when the
    // cookie callback has already closed it.
    second = client->get(services->consentBase() + "consent.php?&application_id=a&os=LNX", count);
    tick();
    // The one call is the cookie request's own; the other three requests were closed or are still
    // held.
    EXPECT_EQ(calls, 1);
    held.close();
    EXPECT_FALSE(held.pending());
    // 40 ticks of 33 ms pass 1320 ms, well beyond the 500 ms hold, so an answer that slipped past
    // close() would be counted by now.
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(DeliveryTest, ManyHeldAnswersAllCountAsHeld) {
    // More delayed answers than a default server pool has threads: each must reach the hold, so that
    // settle() knows them as held instead of giving up on queued ones.
    options.faults.push_back({"images", Fault{FaultKind::Delay, 60000}});
    startAll();
    constexpr int kRequests = 24;
    for (int i = 0; i < kRequests; ++i)
        client->get(services->promoBase() + "images/uploads/icon" + std::to_string(i) + ".png",
                    [](const HttpResult&) {});
    // Stops as soon as all 24 are parked. Even the full 200 ticks pass only 6600 ms, far short of
    // the 60000 ms hold, so no answer is released by the clock while counting.
    for (int i = 0; i < 200 && services->parkedCount() < kRequests; ++i) tick();
    EXPECT_EQ(services->parkedCount(), std::size_t{kRequests});
    EXPECT_TRUE(platform::HttpClientHooks::settle(*client));
}

TEST_F(DeliveryTest, HeldAnswersNeverKeepANewRequestWaiting) {
    // More icons held (for far longer than the test runs) than a fixed pool of 64 threads could wait with,
    // then the route's fault cleared: a request after them is still answered at once.
    options.faults.push_back({"images", Fault{FaultKind::Delay, 600000}});
    startAll();
    constexpr int kHeld = 70;
    for (int i = 0; i < kHeld; ++i)
        client->get(services->promoBase() + "images/uploads/icon" + std::to_string(i) + ".png",
                    [](const HttpResult&) {});
    // Game time stands still while the connections come in (on a loaded machine they may take seconds).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (services->parkedCount() < kHeld && std::chrono::steady_clock::now() < deadline) {
        tick(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(services->parkedCount(), std::size_t{kHeld}) << services->requests().size() << " recorded";
    services->clearFaults();
    // The answer is waited for in real time too: settling gives up on a request after a few seconds, and
    // on a loaded machine a fresh worker may take that long to start. Held icons would keep it waiting
    // for ten minutes, so half a minute still tells the two apart.
    std::optional<HttpResult> r;
    client->get(services->promoBase() + "index.php?r=sendData/impression", [&](const HttpResult& got) { r = got; });
    const auto answerBy = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!r && std::chrono::steady_clock::now() < answerBy) {
        tick(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok) << r->describe();
}

TEST(ServerPool, GrowsWhileEveryWorkerIsBusyAndShrinksToItsBase) {
    ServerPool pool(2, 64);
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<int> done{0};
    for (int i = 0; i < 10; ++i)
        pool.enqueue([&] {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return release; });
            ++done;
        });
    // Ten jobs held at once, each on its own worker: an eleventh still runs at once.
    std::atomic<bool> ran{false};
    pool.enqueue([&] { ran = true; });
    for (int i = 0; i < 200 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ran);
    EXPECT_GE(pool.workers(), 10u);
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    for (int i = 0; i < 400 && pool.workers() > 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(done, 10);
    EXPECT_EQ(pool.workers(), 2u);
}

TEST_F(DeliveryTest, FormPostIsRecordedWithItsFields) {
    startAll();
    std::optional<HttpResult> result;
    // The space and the ampersand in "note" have to be encoded: sent raw, the ampersand would
    // split the value into two fields.
    const platform::FormFields form = {
        {"id_game", "101"}, {"device_id", "null"}, {"creative_id", "31"}, {"master_id", "4217"}, {"note", "a b&c"}};
    auto request = client->post(services->promoBase() + "index.php?r=sendData/click", form,
                                [&](const HttpResult& r) { result = r; });
    tick();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
    // text() shows the form as it is sent, in the order given and percent-encoded, while the
    // services' record further down holds the decoded values.
    EXPECT_EQ(request.text(), "POST " + services->promoBase() +
                                  "index.php?r=sendData/click id_game=101&device_id=null&creative_id=31&master_id=4217"
                                  "&note=a%20b%26c");
    auto clicks = services->requestsContaining("r=sendData/click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].method, "POST");
    EXPECT_EQ(clicks[0].route, "sendData/click");
    // Comparing vectors of pairs checks the order of the fields as well as their values.
    EXPECT_EQ(clicks[0].formFields, (std::vector<std::pair<std::string, std::string>>(form.begin(), form.end())));
    EXPECT_EQ(services->countRequestsContaining("id_game=101"), 1u);
    // The search sees decoded form values, so it is written with the plain space and ampersand.
    EXPECT_EQ(services->countRequestsContaining("note=a b&c"), 1u);
    EXPECT_EQ(services->countRequestsContaining("id_game=102"), 0u);
}

TEST_F(DeliveryTest, ARequestWhoseOwnerIsGoneNeverCallsBack) {
    // Owners end while the answer is held by a delay, after it has arrived but before the poll that
    // would deliver it, and from an earlier callback of the same poll; an owner that stays is answered.
    options.faults.push_back({"getAuth/index", Fault{FaultKind::Delay, 300}});
    startAll();
    std::vector<std::string> calls;
    // Makes a callback that appends its own label, so the final list tells which requests were
    // answered and in what order. The label is copied as a pointer, which is fine for string
    // literals.
    auto record = [&](const char* who) { return [&calls, who](const HttpResult&) { calls.push_back(who); }; };
    const std::string held = services->promoBase() + "index.php?r=getAuth/index&key=k";
    const std::string quick = services->consentBase() + "cookie.privacy.php";
    platform::Scope whileHeld, afterArrival, byEarlierCallback, staying;
    // A weak pointer watches this value. Once the test drops its own share, the callback's copy is
    // the only thing keeping it alive.
    auto capture = std::make_shared<int>(0);
    const std::weak_ptr<int> captured = capture;
    client->get(
        held, [&calls, capture](const HttpResult&) { calls.push_back("held"); }, whileHeld);
    capture.reset();
    client->get(quick, record("arrived"), afterArrival);
    // Sent before the post below, so in the shared poll this callback cancels the post's owner
    // while the post's answer is still waiting.
    client->get(
        quick, [&](const HttpResult&) { byEarlierCallback.cancelAll(); }, staying);
    client->post(quick, {{"a", "1"}}, record("later in the poll"), byEarlierCallback);
    // Same address and same delay as the cancelled request, but with another owner: cancelling one
    // scope must not touch it.
    client->get(held, record("staying"), staying);

    whileHeld.cancelAll();
    EXPECT_TRUE(captured.expired()) << "the callback's captures go with their owner at once";
    // Brings the quick answers into the client without delivering them, so the next line ends an
    // owner exactly between arrival and poll.
    platform::HttpClientHooks::settle(*client);
    afterArrival.cancelAll();
    // The first tick handles the quick answers. The held one is due at 300 ms and is delivered by
    // the eleventh tick, which polls at 330 ms.
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_EQ(calls, std::vector<std::string>{"staying"});
    EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(DeliveryTest, ARedirectedPostStaysAPostWithItsForm) {
    // Followed as a GET, the form would be lost while the answer looked like success.
    for (int code : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(code);
        // Assigned rather than appended, so each round runs with its own redirect code alone.
        options.faults = {{"sendData/click", Fault{FaultKind::Redirect, code}}};
        startAll();
        std::optional<HttpResult> result;
        const platform::FormFields form = {{"id_game", "101"}, {"creative_id", "31"}};
        client->post(services->promoBase() + "index.php?r=sendData/click", form,
                     [&](const HttpResult& r) { result = r; });
        // Several ticks are allowed because the answer takes two exchanges: the redirect, then the
        // request to the new address.
        for (int i = 0; i < 10 && !result; ++i) tick();
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->ok) << result->describe();
        const auto seen = services->requestsContaining("r=sendData/click");
        // Both exchanges match because the redirect target keeps the query. The first record
        // carries the fault, the second the moved path.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].fault, "redirect:" + std::to_string(code));
        EXPECT_EQ(seen[1].path, "/moved/promo/index.php");
        EXPECT_EQ(seen[1].method, "POST");
        EXPECT_EQ(seen[1].formFields, (std::vector<std::pair<std::string, std::string>>(form.begin(), form.end())));
        // Ends this round's client and services before the next round starts new ones. The fixture
        // runs TearDown() once more after the last round, so stop() has to accept a second call.
        TearDown();
    }
}

TEST_F(DeliveryTest, RequestsAreLoggedAsJsonLines) {
    options.logFile = std::filesystem::path(LULLEN_BINARY_DIR) / "test-out" / "services_requests.jsonl";
    options.faults.push_back({"sendData/impression", Fault{FaultKind::Status, 500}});
    startAll();
    fetch(services->promoBase() + "index.php?r=sendData/impression&id_campaign=31&master_id=0&device_id=null", 2);
    fetch(services->consentBase() + "consent.php?int_iba=0&int_agree=1", 2);
    // Read while the services are still running, so each line has to reach the disk by the time
    // its request is answered.
    std::ifstream in(options.logFile);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    // Exactly two lines are expected at a fixed path, so a log left by an earlier run must be
    // replaced and not appended to.
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_NE(first.find("\"route\":\"sendData/impression\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"fault\":\"status:500\""), std::string::npos) << first;
    // The query is logged as it was sent, without the question mark.
    EXPECT_NE(second.find("\"query\":\"int_iba=0&int_agree=1\""), std::string::npos) << second;
}

}  // namespace
}  // namespace lullen::services
