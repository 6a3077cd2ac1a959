#pragma once
// The hint demonstrations: each stops on its last frame and, from the next tick on, replays from
// frame 2 when its replay button `play1` is clicked.
#include "game/clips/ScriptedClip.h"

namespace lullen::game {

/// One demonstration; `stopsOnFirst` tells whether frame 1 stops.
class HintDemoClip : public ScriptedClip {
public:
    HintDemoClip(int lastFrame, bool stopsOnFirst);

private:
    engine::Handle replay_;
};

/// The six demonstrations by class name ("HintDemoClip1" … "HintDemoClip6").
struct HintDemoSpec {
    const char* className;
    int lastFrame;
    bool stopsOnFirst;
};
extern const HintDemoSpec kHintDemos[6];

}  // namespace lullen::game
