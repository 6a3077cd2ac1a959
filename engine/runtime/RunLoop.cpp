#include "engine/runtime/RunLoop.h"

#include <SDL.h>

#include "engine/runtime/StopSignals.h"

namespace lullen::engine {

void runWindowLoop(Runtime& rt, Window& window) {
    // SIGTERM and SIGINT end the app as closing the window does, on every video driver.
    StopSignals stop;
    for (;;) {
        if (stop.received()) rt.requestExit();
        if (!window.processEvents(rt)) return;
        double wait = rt.pump();
        if (rt.exitRequested()) continue;  // the next processEvents sends "exiting" and ends the loop
        const double before = rt.clock().now();
        if (window.renderIfChanged()) rt.frameShown();
        wait -= rt.clock().now() - before;
        // Input wakes the loop early; otherwise it sleeps until the next timer or frame is due.
        if (!stop.received()) window.waitForEvents(wait);
    }
}

}  // namespace lullen::engine
