// How many wrong answers the grown-ups' check has had in this run, and until when it is locked. One
// entry of the run's registry, shared by every check of the run, so closing a check and opening a new one
// does not give more tries.
#pragma once

namespace lullen::game {

/// The run's wrong answers and lock.
struct GateLock {
    /// How long three wrong answers lock the check, in milliseconds of game time.
    static constexpr double kLockMs = 60000;
    int wrong = 0;            ///< wrong answers since the last pass or the end of the last lock
    double lockedUntil = -1;  ///< game time (ms) the lock ends; in the past when not locked
};

}  // namespace lullen::game
