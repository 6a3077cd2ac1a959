#pragma once
// The desktop main loop: the runtime's timers and frame ticks on the real clock, the window's
// input, a redraw only when the picture changed, and sleeping until the next due moment.
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Window.h"

namespace lullen::engine {

/// Runs until the app exits (window closed, unsuppressed back key, SIGTERM or SIGINT, or
/// Runtime::requestExit); the "exiting" lifecycle event is sent once before it returns.
void runWindowLoop(Runtime& rt, Window& window);

}  // namespace lullen::engine
