// Timers on the manual clock: one-shot and repeating timers, delayed-call order, frame ticks at the
// stage rate and frame callbacks.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine_support.h"

namespace lullen::engine {
namespace {

// Each test gets a fresh runtime whose time moves only when the test advances it. The scope is
// declared after the runtime, so it is destroyed first, while the runtime still exists.
class TimersTest : public ::testing::Test {
protected:
    void SetUp() override { rt = test::manualRuntime(); }
    double now() { return rt->clock().now(); }
    std::unique_ptr<Runtime> rt;
    Scope owner;
};

TEST_F(TimersTest, OneShotFiresOnceWhenDue) {
    std::vector<double> at;
    Handle h = rt->timers().after(
        100, [&] { at.push_back(now()); }, owner);
    // Stops 1 ms short of the deadline; the next step lands exactly on 100, and the further 500 ms
    // would expose a second firing.
    rt->advance(99);
    EXPECT_TRUE(at.empty());
    EXPECT_TRUE(h.active());
    rt->advance(1);
    rt->advance(500);
    EXPECT_EQ(at, (std::vector<double>{100}));
    EXPECT_FALSE(h.active());
}

TEST_F(TimersTest, FiredOneShotLetsGoOfWhatItCaptured) {
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> weak = token;
    rt->timers().after(
        10, [token] {}, owner);
    // From here the timer's copy of the lambda holds the only strong reference, so the weak
    // pointer expires only if firing also destroys the callback.
    token.reset();
    EXPECT_FALSE(weak.expired());
    rt->advance(20);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimersTest, RepeatingWithAndWithoutCount) {
    std::vector<double> counted;
    int forever = 0;
    // The returned handle is dropped here, and the timer must still run: letting go of a handle
    // doesn't cancel it.
    rt->timers().every(
        50, [&] { counted.push_back(now()); }, owner, 3);
    Handle h = rt->timers().every(
        100, [&] { ++forever; }, owner);
    rt->advance(1000);
    // One advance covers all the firings, yet each callback reads the time it was due and not the
    // end time of 1000.
    EXPECT_EQ(counted, (std::vector<double>{50, 100, 150}));
    EXPECT_EQ(forever, 10);
    h.cancel();
    rt->advance(1000);
    EXPECT_EQ(forever, 10);
    // The counted timer has left the queue by itself after its third firing, and the endless one
    // through cancel.
    EXPECT_EQ(rt->timers().pendingCount(), 0u);
}

TEST_F(TimersTest, DelayedCallsRunInTimeOrderThenInOrderOfScheduling) {
    std::string order;
    rt->timers().after(
        30, [&] { order += 'A'; }, owner);
    rt->timers().after(
        10,
        [&] {
            order += 'B';
            rt->timers().after(
                0, [&] { order += 'E'; }, owner);  // runs within the same advance
        },
        owner);
    rt->timers().after(
        30, [&] { order += 'C'; }, owner);
    rt->timers().after(
        0, [&] { order += 'D'; }, owner);
    EXPECT_EQ(order, "");  // never from inside the call that scheduled it
    rt->advance(30);
    // D is due at 0 and B at 10; B schedules E for 10 + 0, still ahead of 30, where A and C tie
    // and keep their scheduling order.
    EXPECT_EQ(order, "DBEAC");
}

TEST_F(TimersTest, FrameTicksAtThirtyPerSecond) {
    rt->advance(1000);
    // The thirtieth tick falls exactly at 1000 ms, so rounding of the 33.3 ms period must not push
    // it past the end.
    EXPECT_EQ(rt->ticks(), 30);
    EXPECT_EQ(rt->clock().nowMs(), 1000);
    // Small steps add up to the same schedule.
    for (int i = 0; i < 100; ++i) rt->advance(10);
    EXPECT_EQ(rt->ticks(), 60);
    rt->advance(60000);
    EXPECT_EQ(rt->ticks(), 60 + 1800);
}

// Told to follow the wall clock, the manual clock goes on from where it stood, and what falls due then
// fires when the runtime is pumped, as on the real clock.
TEST_F(TimersTest, AManualClockFollowingTheWallClockRunsOnFromWhereItStood) {
    rt->advance(500);
    double firedAt = -1;
    rt->timers().after(
        15, [&] { firedAt = now(); }, owner);
    auto& clock = dynamic_cast<ManualClock&>(rt->clock());
    EXPECT_TRUE(clock.isManual());
    clock.followRealTime();
    EXPECT_FALSE(clock.isManual());
    EXPECT_GE(now(), 500);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    rt->pump();
    EXPECT_GE(firedAt, 515);
    EXPECT_GE(now(), 530);
    clock.advance(1000);  // still moves on when told
    EXPECT_GE(now(), 1530);
}

TEST_F(TimersTest, TimersAndTicksInterleaveInTimeOrder) {
    std::vector<long long> ticksSeen;
    rt->timers().after(
        40, [&] { ticksSeen.push_back(rt->ticks()); }, owner);  // after tick 1 (33.3 ms)
    rt->timers().after(
        70, [&] { ticksSeen.push_back(rt->ticks()); }, owner);  // after tick 2 (66.7 ms)
    rt->advance(100);
    EXPECT_EQ(ticksSeen, (std::vector<long long>{1, 2}));
}

TEST_F(TimersTest, FrameCallbacksEveryTickAndOnce) {
    int every = 0, once = 0;
    Handle h = rt->timers().everyFrame([&] { ++every; }, owner);
    rt->timers().nextFrame([&] { ++once; }, owner);
    rt->advance(100);  // three ticks
    EXPECT_EQ(every, 3);
    EXPECT_EQ(once, 1);
    h.cancel();
    // Runs one more frame directly; the count stays at 3 because the callback was cancelled.
    rt->tick();
    EXPECT_EQ(every, 3);
}

TEST_F(TimersTest, FrameCallbackAddedDuringATickStartsOnTheNext) {
    int inner = 0;
    rt->timers().nextFrame([&] { rt->timers().everyFrame([&] { ++inner; }, owner); }, owner);
    rt->tick();
    // A callback added while the frame callbacks are running must not join that same pass, or this
    // would already be 1.
    EXPECT_EQ(inner, 0);
    rt->tick();
    EXPECT_EQ(inner, 1);
}

TEST_F(TimersTest, CancelledScopeStopsEverything) {
    int fired = 0;
    rt->timers().after(
        10, [&] { ++fired; }, owner);
    rt->timers().every(
        10, [&] { ++fired; }, owner);
    rt->timers().everyFrame([&] { ++fired; }, owner);
    // A one-shot, a repeating timer and a frame callback each count as one entry in the scope.
    EXPECT_EQ(owner.activeCount(), 3u);
    owner.cancelAll();
    EXPECT_EQ(owner.activeCount(), 0u);
    rt->advance(500);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace lullen::engine
