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

/// Time that moves only when set or advanced, until it is told to follow the wall clock.
class ManualClock final : public Clock {
public:
    double now() const override;
    bool isManual() const override { return followingSince_ < 0; }
    /// Moves time forward to `t` (never backwards).
    void set(double t);
    void advance(double ms) { set(now() + ms); }
    /// From here on time also passes with the wall clock, on from where it stands: a scenario's game
    /// handed to a window then runs as a player's does.
    void followRealTime();

private:
    double now_ = 0;
    std::int64_t followingSince_ = -1;  // monotonic microseconds when it began following the wall clock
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
