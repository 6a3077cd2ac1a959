// The whole game offline under the main loop on a fake window: the menu at rest sleeps without frame
// ticks, and a request in flight to the local services keeps the loop ticking until its answer is
// delivered.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/fake_loop_host.h"
#include "engine/runtime/RunLoop.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPolicy.h"
#include "services/LocalServices.h"
#include "shell_app_world.h"

using namespace lullen;
using namespace lullen::game;

namespace {

class IdleLoopTest : public ShellAppTest {
protected:
    /// Offline unless `online`: the services then answer the consent and promotion requests too.
    void startGame(bool online) {
        services_ = std::make_unique<services::LocalServices>(
            services::ServicesOptions::withData(LULLEN_SOURCE_DIR "/services/data"),
            [this] { return app_ ? app_->runtime().clock().nowMs() : std::int64_t{0}; });
        std::string why;
        ASSERT_TRUE(services_->start(&why)) << why;
        // Offline, as a window started without the services is: nothing listens where the game asks.
        start(0, [this, online](Options& o) {
            o.privacyPageUrl = online ? services_->privacyPageUrl() : "http://127.0.0.1:9/privacy.mobile.html";
            o.promoBase = online ? services_->promoBase() : "http://127.0.0.1:9/";
            if (online) o.consentBase = services_->consentBase();
        });
        services_->attach(app_->http());
        wait(9000);  // the boot, the consent's defaults and the menu's entrance are over (offline)
    }
    void TearDown() override {
        ShellAppTest::TearDown();
        services_->stop();
    }
    /// Runs the loop for `ms` of game time; real time passes while a request is in flight.
    engine::test::FakeLoopHost& runLoop(double ms) {
        host_ = std::make_unique<engine::test::FakeLoopHost>(rt(), rt().clock().now() + ms);
        host_->beforeWait = [this] {
            if (app_->http().inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        engine::runWindowLoop(rt(), *host_);
        return *host_;
    }
    std::unique_ptr<services::LocalServices> services_;
    std::unique_ptr<engine::test::FakeLoopHost> host_;
};

TEST_F(IdleLoopTest, TheMenuAtRestSleeps) {
    startGame(false);
    // Offline the privacy page asks again five times, 8 s apart; each request keeps the loop ticking while
    // it is in flight. After them nothing is due.
    wait(40000);
    ASSERT_EQ(app_->http().inFlight(), 0u);
    const long long before = rt().ticks();
    const auto& host = runLoop(10000);
    EXPECT_EQ(rt().ticks() - before, 0);
    EXPECT_LE(host.steps, int(10000 / engine::kLongestWaitMs) + 2);  // only looks for a stop signal now and then
}

TEST_F(IdleLoopTest, ARequestInFlightKeepsTheLoopTickingUntilItsAnswer) {
    startGame(false);
    const long long sentAt = rt().ticks();
    long long answeredAt = -1;
    app_->http().get(services_->privacyPageUrl(), [&](const platform::HttpResult&) { answeredAt = rt().ticks(); });
    EXPECT_TRUE(rt().wantsFrames());
    runLoop(5000);
    ASSERT_GE(answeredAt, 0) << "the answer was delivered";
    EXPECT_GT(answeredAt, sentAt);
    // Delivered from a tick's poll; after it the loop is at rest again.
    EXPECT_EQ(rt().ticks(), answeredAt);
    EXPECT_FALSE(rt().wantsFrames());
}

TEST_F(IdleLoopTest, TheGrownUpsPopupAtRestSleeps) {
    startGame(true);  // the services' consent script greets grown-ups with a popup before the menu
    PrivacyPolicy* policy = PrivacyPolicy::existing();
    ASSERT_TRUE(policy && policy->controller() && policy->controller()->popupsOpen());
    ASSERT_EQ(app_->http().inFlight(), 0u);
    const long long before = rt().ticks();
    const auto& host = runLoop(10000);
    EXPECT_EQ(rt().ticks() - before, 0);
    EXPECT_LE(host.steps, int(10000 / engine::kLongestWaitMs) + 2);
}

}  // namespace
