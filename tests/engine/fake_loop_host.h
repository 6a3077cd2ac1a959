#pragma once
// A stand-in for the window under the main loop, on the manual clock: a wait moves game time on by what
// the loop asked for, or less when scripted input comes first (which then wakes it, as a real window's
// input does), and the loop ends at a set game time.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/runtime/LoopHost.h"
#include "engine/runtime/Runtime.h"

namespace lullen::engine::test {

class FakeLoopHost final : public LoopHost {
public:
    /// Drives `rt` (on a ManualClock) until game time `endAt`.
    FakeLoopHost(Runtime& rt, double endAt) : clock_(dynamic_cast<ManualClock&>(rt.clock())), endAt_(endAt) {}

    /// Delivers `input` from the first processEvents at or after game time `at`.
    void inputAt(double at, std::function<void()> input) { inputs_.emplace(at, std::move(input)); }

    bool processEvents(Runtime& rt) override {
        ++steps;
        while (!inputs_.empty() && inputs_.begin()->first <= clock_.now()) {
            auto input = std::move(inputs_.begin()->second);
            inputs_.erase(inputs_.begin());
            input();
        }
        return clock_.now() < endAt_ && !rt.exitRequested();
    }
    bool renderIfChanged() override { return false; }
    void waitForEvents(double ms) override {
        waits.push_back(ms);
        if (beforeWait) beforeWait();
        double until = std::isfinite(ms) ? clock_.now() + std::max(0.0, ms) : endAt_;
        if (!inputs_.empty()) until = std::min(until, inputs_.begin()->first);
        clock_.set(std::min(until, endAt_));
    }

    /// What the loop asked each wait for, in order.
    std::vector<double> waits;
    /// Steps of the loop (each one processEvents).
    int steps = 0;
    /// Runs as each wait starts (a test's way to let real time pass for work outside the loop).
    std::function<void()> beforeWait;

private:
    ManualClock& clock_;
    double endAt_;
    std::multimap<double, std::function<void()>> inputs_;
};

}  // namespace lullen::engine::test
