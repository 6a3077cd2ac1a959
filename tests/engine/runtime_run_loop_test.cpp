// The main loop on a fake window and the manual clock: at rest it sleeps without ticking, a timeline,
// frame callback, tween or busy poller keeps the frames coming, a timer wakes it on time, and input
// during a sleep is handled at once with game time and tweens carrying on from there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/fake_loop_host.h"
#include "engine/runtime/RunLoop.h"
#include "engine_support.h"

namespace lullen::engine {
namespace {

const char* kTwoFramesJson =
    R"({"class": "Blink", "frames": 2, "children": [{"name": "a", "rect": {"width": 10, "height": 10}}]})";

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::manualRuntime();
        rt->stage().addChild(test::boxSprite("still", 0, 0, 50, 50));
    }
    double now() const { return rt->clock().now(); }
    /// Runs the loop until the host ends it; returns the frame ticks it ran.
    long long runUntil(test::FakeLoopHost& host) {
        const long long before = rt->ticks();
        runWindowLoop(*rt, host);
        return rt->ticks() - before;
    }
    std::unique_ptr<Runtime> rt;
    Scope owner;
};

// What a case sets up before ten seconds of the loop, and how many frame ticks those seconds take.
struct RestCase {
    std::string name;
    std::function<void(Runtime&, Scope&)> setUp;
    long long ticks;
};

class RunLoopRestTest : public RunLoopTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RunLoopRestTest, TicksOnlyWhileSomethingWantsFrames) {
    GetParam().setUp(*rt, owner);
    test::FakeLoopHost host(*rt, 10000);
    EXPECT_NEAR(double(runUntil(host)), double(GetParam().ticks), 1.0);
    if (GetParam().ticks == 0) {
        // Asleep, the loop only looks for a stop signal now and then.
        EXPECT_LE(host.steps, int(10000 / kLongestWaitMs) + 2);
        EXPECT_FALSE(rt->wantsFrames());
    }
}

std::shared_ptr<MovieClip> addBlink(Runtime& rt) {
    rt.library().loadText(kTwoFramesJson, "Blink.json");
    auto clip = rt.library().create("Blink");
    rt.stage().addChild(clip);
    return clip;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunLoopRestTest,
    ::testing::Values(
        RestCase{"Nothing", [](Runtime&, Scope&) {}, 0},
        RestCase{"FrameCallback", [](Runtime& rt, Scope& s) { rt.timers().everyFrame([] {}, s); }, 300},
        RestCase{"CancelledFrameCallback", [](Runtime& rt, Scope& s) { rt.timers().everyFrame([] {}, s).cancel(); }, 0},
        RestCase{"PlayingTimeline", [](Runtime& rt, Scope&) { addBlink(rt); }, 300},
        RestCase{"StoppedTimeline", [](Runtime& rt, Scope&) { addBlink(rt)->stop(); }, 0},
        // A one-second tween: ticks until it ends, then none.
        RestCase{"Tween",
                 [](Runtime& rt, Scope& s) {
                     rt.tweens().to(rt.stage().getChildByName("still")->shared_from_this(), 1.0, {{TweenProp::X, 100}},
                                    nullptr, Ease::Linear, s);
                 },
                 31},
        RestCase{"PollerThatCannotTell", [](Runtime& rt, Scope& s) { rt.addPoller([] {}, s); }, 300},
        RestCase{"IdlePoller", [](Runtime& rt, Scope& s) { rt.addPoller([] {}, s, [] { return false; }); }, 0},
        RestCase{"BusyPoller", [](Runtime& rt, Scope& s) { rt.addPoller([] {}, s, [] { return true; }); }, 300}),
    [](const auto& info) { return info.param.name; });

TEST_F(RunLoopTest, ATimerWakesTheSleepingLoopOnTime) {
    std::vector<double> fired;
    rt->timers().after(
        2300, [&] { fired.push_back(now()); }, owner);
    rt->timers().every(
        3000, [&] { fired.push_back(now()); }, owner);
    test::FakeLoopHost host(*rt, 10000);
    EXPECT_EQ(runUntil(host), 0);
    EXPECT_EQ(fired, (std::vector<double>{2300, 3000, 6000, 9000}));
    // The sleep before the first timer was asked for up to it (within the stop-signal bound), not for a frame.
    const auto last = static_cast<std::size_t>(2300 / kLongestWaitMs);
    ASSERT_GT(host.waits.size(), last);
    EXPECT_DOUBLE_EQ(host.waits[0], kLongestWaitMs);
    EXPECT_DOUBLE_EQ(host.waits[last], std::fmod(2300, kLongestWaitMs));
}

TEST_F(RunLoopTest, InputDuringASleepIsHandledAtOnceAndItsTweenStartsThere) {
    auto still = rt->stage().getChildByName("still")->shared_from_this();
    double pressedAt = -1;
    // (game time, x) at each tick after the press; frame callbacks run before the tweens, so each x is the
    // one the tween gave at the tick before.
    std::vector<std::pair<double, double>> xs;
    rt->stage().addEventListener(
        events::MouseDown,
        [&](Event&) {
            pressedAt = now();
            rt->tweens().to(still, 1.0, {{TweenProp::X, 100}}, nullptr, Ease::Linear, owner);
            rt->timers().everyFrame([&] { xs.emplace_back(now(), still->x()); }, owner);
        },
        owner);
    test::FakeLoopHost host(*rt, 5000);
    host.inputAt(2345, [&] { rt->stage().pointerDown(10, 10); });
    runUntil(host);
    EXPECT_EQ(pressedAt, 2345);  // not at the end of the sleep the press came in
    ASSERT_GE(xs.size(), 30u);
    // The first tick follows the press at once, the tween from its start; frames then come at the stage's rate.
    EXPECT_EQ(xs[0], std::make_pair(2345.0, 0.0));
    EXPECT_NEAR(xs[1].first, 2345 + rt->frameInterval(), 1e-9);
    EXPECT_EQ(xs[1].second, 0);
    EXPECT_NEAR(xs[16].second, 100 * 15 * rt->frameInterval() / 1000, 1e-6);
    EXPECT_EQ(still->x(), 100);
}

}  // namespace
}  // namespace lullen::engine
