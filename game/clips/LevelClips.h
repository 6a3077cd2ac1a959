#pragma once
// The level clips whose frame scripts call back into their level (through the host's bgClip) or
// into the scene they sit in directly.
#include "game/clips/ScriptedClip.h"

namespace lullen::game {

/// Level 1's cup: fills, then hands back to the scene.
class Level1BowlClip : public ScriptedClip {
public:
    Level1BowlClip();
};
/// Level 1's pot: takes the water, hands the jug back at frame 40, heats, and offers the switch again.
class Level1SecondBowlClip : public ScriptedClip {
public:
    Level1SecondBowlClip();
};
/// Level 1's mother in the picture: eating (frames 2 to 12, one bite counted on `app`) and drinking.
class Level1FeedClip : public ScriptedClip {
public:
    Level1FeedClip();
};
/// Level 2's mother: 261 frames; the animations of items 2 and 3 call the level back.
class Level2FigureClip : public ScriptedClip {
public:
    Level2FigureClip();
};
/// Level 3's mother.
class Level3FigureClip : public ScriptedClip {
public:
    Level3FigureClip();
};
/// Level 4's bowl.
class Level4BowlClip : public ScriptedClip {
public:
    Level4BowlClip();
};
/// Level 4's second bowl, which pours.
class Level4PourClip : public ScriptedClip {
public:
    Level4PourClip();
};
/// Level 5's child: its last frame hands the game over to level 6.
class Level5ChildClip : public ScriptedClip {
public:
    Level5ChildClip();
};
/// Level 5's bowl.
class Level5BowlClip : public ScriptedClip {
public:
    Level5BowlClip();
};
/// Level 11's figure: 192 frames; `target1` is hidden on most stops.
class Level11FigureClip : public ScriptedClip {
public:
    Level11FigureClip();

private:
    void hideTarget();
};

}  // namespace lullen::game
