#pragma once
// Game time: a real clock for play and a manual one for tests and headless runs, where seconds of
// game time pass in microseconds and every run is repeatable.
#include <cstdint>

namespace lullen::engine {

/// Milliseconds since the clock's start.
class Clock {
public:
    virtual ~Clock() = default;
    /// Precise time in milliseconds (fractions matter for the frame schedule).
    virtual double now() const = 0;
    /// Whole milliseconds since start, as the game's millisecond clock reads.
    std::int64_t nowMs() const { return static_cast<std::int64_t>(now()); }
    /// True when time only moves when told to.
    virtual bool isManual() const = 0;
};

/// Time that moves only when set or advanced.
class ManualClock final : public Clock {
public:
    double now() const override { return now_; }
    bool isManual() const override { return true; }
    /// Moves time forward to `t` (never backwards).
    void set(double t) {
        if (t > now_) now_ = t;
    }
    void advance(double ms) { set(now_ + ms); }

private:
    double now_ = 0;
};

/// Wall time since construction, from a monotonic source.
class RealClock final : public Clock {
public:
    RealClock();
    double now() const override;
    bool isManual() const override { return false; }

private:
    std::int64_t start_;
};

}  // namespace lullen::engine
