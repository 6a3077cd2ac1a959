// Per-frame timings of a benchmark loop: each frame's time becomes the iteration's manual time, and the
// median, the 99th and 99.9th percentiles and the slowest frame are reported as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace lullen::bench {

/// The q-quantile (0 ≤ q ≤ 1) of sorted values, interpolated linearly between the two nearest ranks, so
/// that the 99th percentile of 300 frames lies between the third- and second-largest, not on either.
inline double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double rank = q * double(sorted.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(rank));
    const auto hi = std::min(sorted.size() - 1, lo + 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (rank - double(lo));
}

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
    /// Sets the p50_ms, p99_ms, p999_ms and max_ms counters.
    ~FrameTimes() {
        std::sort(ms_.begin(), ms_.end());
        if (ms_.empty()) return;
        state_.counters["p50_ms"] = quantile(ms_, 0.50);
        state_.counters["p99_ms"] = quantile(ms_, 0.99);
        state_.counters["p999_ms"] = quantile(ms_, 0.999);
        state_.counters["max_ms"] = ms_.back();
    }

private:
    benchmark::State& state_;
    std::vector<double> ms_;
};

}  // namespace lullen::bench
