#pragma once
// The sound and state clips, which call no level: heartbeats, the feeding loop, the channel-3 loop,
// the input switch, the arrow figure and the arrow strip.
#include "game/clips/ScriptedClip.h"

namespace lullen::game {

/// Level 2's rubbed item: one heartbeat per start, back on frame 1 when done.
class HeartbeatRestartClip : public ScriptedClip {
public:
    HeartbeatRestartClip();
};
/// One heartbeat, resting on frame 2 at the end.
class HeartbeatOnceClip : public ScriptedClip {
public:
    HeartbeatOnceClip();
};
/// Five heartbeats.
class HeartbeatFiveClip : public ScriptedClip {
public:
    HeartbeatFiveClip();
};
/// Starts the feeding loop on channel 5.
class FeedingSoundClip : public ScriptedClip {
public:
    FeedingSoundClip();
};
/// Frames 2 to 57 loop; channel 3 is stopped on the way.
class ChannelThreeLoopClip : public ScriptedClip {
public:
    ChannelThreeLoopClip();
};
/// From frame 2 on the clip and its children take no pointer input.
class InputOffClip : public ScriptedClip {
public:
    InputOffClip();
};
/// Level 1's figure with its arrow `arrow_mc1`, hidden on frames 1 to 3.
class ArrowFigureClip : public ScriptedClip {
public:
    ArrowFigureClip();
};
/// Level 3's screen, with the guide arrow `arrow_mc`.
class ArrowStripClip : public ScriptedClip {
public:
    ArrowStripClip();
};

}  // namespace lullen::game
