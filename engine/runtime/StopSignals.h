#pragma once
// SIGTERM and SIGINT as a request to end the app: while a StopSignals lives, either signal is noted
// instead of killing the process, so the main loop can end the app as closing its window does (the
// "exiting" event, the stores closed), whatever the video driver and whether or not SDL installed
// handlers of its own.
#include <csignal>

namespace lullen::engine {

/// Catches SIGTERM and SIGINT for its lifetime; the actions before it are put back when it goes.
class StopSignals {
public:
    /// A signal left ignored by the parent (SIGINT in a shell's background job) stays ignored.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// Whether either signal arrived since this object was made.
    bool received() const;

private:
    struct sigaction oldTerm_ {};
    struct sigaction oldInt_ {};
    bool term_ = false, int_ = false;  // which of the two this object caught
};

}  // namespace lullen::engine
