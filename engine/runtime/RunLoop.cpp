#include "engine/runtime/RunLoop.h"

#include <algorithm>

#include "engine/runtime/StopSignals.h"

namespace lullen::engine {

bool runWindowFrame(Runtime& rt, LoopHost& host) {
    if (!host.processEvents(rt)) return false;
    rt.pump();
    if (rt.exitRequested()) return true;  // the next processEvents sends "exiting" and ends the loop
    if (host.renderIfChanged()) rt.frameShown();
    return true;
}

void runWindowLoop(Runtime& rt, LoopHost& host) {
    // SIGTERM and SIGINT end the app as closing the window does, on every video driver.
    StopSignals stop;
    for (;;) {
        if (stop.received()) rt.requestExit();
        if (!runWindowFrame(rt, host)) return;
        if (rt.exitRequested() || stop.received()) continue;
        // Input wakes the loop early; otherwise it sleeps until the next frame is due while something
        // animates, or until the next timer when nothing does.
        host.waitForEvents(std::min(rt.msUntilDue(), kLongestWaitMs));
    }
}

}  // namespace lullen::engine
