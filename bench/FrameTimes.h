// Per-frame timings of a benchmark loop: each frame's time becomes the iteration's manual time, and the
// medians and 99th percentiles are reported as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace lullen::bench {

/// Collects frame times of one benchmark run.
class FrameTimes {
public:
    explicit FrameTimes(benchmark::State& state) : state_(state) {}
    /// Runs one frame and records how long it took.
    template <class F>
    void frame(F&& work) {
        auto t0 = std::chrono::steady_clock::now();
        work();
        double d = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ms_.push_back(d);
        state_.SetIterationTime(d / 1000.0);
    }
    /// Sets the p50_ms and p99_ms counters.
    ~FrameTimes() {
        std::sort(ms_.begin(), ms_.end());
        if (ms_.empty()) return;
        state_.counters["p50_ms"] = ms_[ms_.size() / 2];
        state_.counters["p99_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 99 / 100)];
    }

private:
    benchmark::State& state_;
    std::vector<double> ms_;
};

}  // namespace lullen::bench
