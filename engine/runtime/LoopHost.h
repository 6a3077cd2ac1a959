#pragma once
// The host a main loop drives: where input comes from, where frames are drawn, how the loop sleeps.
namespace lullen::engine {

class Runtime;

/// What the loop drives: a window (or a test's stand-in for one).
class LoopHost {
public:
    virtual ~LoopHost() = default;
    /// Handles the pending input; false once the app is to exit ("exiting" has then been sent).
    virtual bool processEvents(Runtime& rt) = 0;
    /// Draws a frame if the picture changed; returns whether it drew.
    virtual bool renderIfChanged() = 0;
    /// Sleeps until input arrives or `ms` milliseconds pass (+infinity: until input).
    virtual void waitForEvents(double ms) = 0;
};

}  // namespace lullen::engine
