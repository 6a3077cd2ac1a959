#pragma once
// The desktop main loop: the runtime's timers and frame ticks on the real clock, the host's input, a
// redraw only when the picture changed, and sleeping until the next due moment: the next frame while
// something animates, otherwise the next timer, input waking it at once.
#include "engine/runtime/LoopHost.h"
#include "engine/runtime/Runtime.h"

namespace lullen::engine {

/// The longest the loop sleeps with nothing due, so that a stop signal a host's wait does not return
/// for is seen within it.
inline constexpr double kLongestWaitMs = 1000;

/// One step of the loop without its sleep: the input, what is due (timers, a frame tick), a redraw.
/// Returns false once the app is to exit. A host with a loop of its own (a browser's frame callback)
/// calls this once per frame.
bool runWindowFrame(Runtime& rt, LoopHost& host);

/// Runs steps until the app exits (host closed, unsuppressed back key, SIGTERM or SIGINT, or
/// Runtime::requestExit), sleeping between them until something is due; the "exiting" lifecycle
/// event is sent once before it returns.
void runWindowLoop(Runtime& rt, LoopHost& host);

}  // namespace lullen::engine
