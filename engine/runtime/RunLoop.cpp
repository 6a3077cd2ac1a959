#include "engine/runtime/RunLoop.h"

#include <SDL.h>

namespace lullen::engine {

void runWindowLoop(Runtime& rt, Window& window) {
    for (;;) {
        if (!window.processEvents(rt)) return;
        double wait = rt.pump();
        if (rt.exitRequested()) continue;  // the next processEvents sends "exiting" and ends the loop
        const double before = rt.clock().now();
        if (window.renderIfChanged()) rt.frameShown();
        wait -= rt.clock().now() - before;
        // Input wakes the loop early; otherwise it sleeps until the next timer or frame is due.
        window.waitForEvents(wait);
    }
}

}  // namespace lullen::engine
