/*
 * Plays a demonstration up to its last frame and then lets a button replay it from frame 2, which
 * passes over the stop that some of them have on frame 1.
 */
#include "game/clips/HintDemoClip.h"

#include "engine/runtime/Runtime.h"

namespace lullen::game {

const HintDemoSpec kHintDemos[6] = {
    {"HintDemoClip1", 19, false}, {"HintDemoClip2", 19, false}, {"HintDemoClip3", 30, true},
    {"HintDemoClip4", 30, true},  {"HintDemoClip5", 35, true},  {"HintDemoClip6", 41, true},
};

HintDemoClip::HintDemoClip(int lastFrame, bool stopsOnFirst) {
    if (stopsOnFirst) addFrameScript(1, [this] { stop(); });
    addFrameScript(lastFrame, [this] {
        stop();
        // The last frame is reached again after each replay; a listener that is still active must
        // not be doubled.
        if (replay_.active() || !runtime()) return;
        runtime()->timers().nextFrame(
            [this] {
                // Checked again, because the last frame may have queued this more than once before
                // the tick came.
                if (replay_.active()) return;
                if (auto button = child<engine::DisplayObject>("play1"))
                    replay_ = button->addEventListener(
                        engine::events::Click, [this](engine::Event&) { gotoAndPlay(2); }, scope());
            },
            scope());
    });
}

}  // namespace lullen::game
