/*
 * Each constructor lays down its clip's course as frame scripts: playback runs to a frame that
 * stops it, and many of these stops report to the current level or to the scene around the clip.
 * Level and scene are looked up when the script runs, not when the clip is built. If none of the
 * right class is found, the call is skipped and the clip simply rests on that frame.
 */
#include "game/clips/LevelClips.h"

#include "game/Lullen/level1.h"
#include "game/Lullen/level11.h"
#include "game/Lullen/level3.h"
#include "game/Lullen/level4.h"
#include "game/Lullen/level5.h"

namespace lullen::game {

Level1BowlClip::Level1BowlClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(8, [this] { sound("waterput"); });
    addFrameScript(34, [this] {
        if (auto* h = host()) h->stopSound();
    });
    stopThen(35, parentCall(&Scene::tweenfun2));
}

// Frame 40 reports without stopping, so the clip plays straight on into the heating; only frame
// 110 halts it. Each sound has its own end: 11 to 38 for the water, 45 to 108 for the heating.
Level1SecondBowlClip::Level1SecondBowlClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(11, [this] { sound("waterput"); });
    addFrameScript(38, [this] {
        if (auto* h = host()) h->stopSound();
    });
    addFrameScript(40, parentCall(&Scene::tweenfun2));
    addFrameScript(45, [this] { sound("hotwater"); });
    addFrameScript(108, [this] {
        if (auto* h = host()) h->stopSound();
    });
    stopThen(110, parentCall(&level1::nextstartfun1));
}

Level1FeedClip::Level1FeedClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { play(); });
    addFrameScript(4, [this] { sound("apeat"); });
    addFrameScript(7, [this] {
        auto app = child<engine::MovieClip>("app");
        // With `app` on frame 1 at the start, three passes move it to 2, 3 and 4, and the fourth
        // pass finds 4 and ends the eating.
        if (app && app->currentFrame() == 4) {
            stop();
            after(1000, [this] {
                // The level is looked up again after the wait, since another may be shown by then.
                // The clip returns to frame 1 last, whatever the level did before.
                if (auto* l = levelAs<level1>()) l->nextstartfun();
                gotoAndStop(1);
            });
        } else {
            if (app) app->nextFrame();
            play();
        }
    });
    // Each pass from frame 2 is one bite: she eats the apple bite by bite until frame 7 finds it on its
    // last look and holds it there for a second.
    addFrameScript(11, [this] { gotoAndPlay(2); });
    // Frame 11 turns the loop back, so this frame is reached by a jump; it ends the eating at
    // once, without the second's wait.
    addFrameScript(12, [this] {
        stop();
        if (auto* l = levelAs<level1>()) l->nextstartfun();
        gotoAndStop(1);
    });
    stopThen(38, levelCall(&Scene::tweenfun));
}

// The stops cut the timeline into stretches, for example 79 to 149 and 150 to 170. Frames 78 and
// 149 report to the level, while 170, 251 and 260 rest silently.
Level2FigureClip::Level2FigureClip() {
    onFrames({1, 2}, [this] { stop(); });
    onFrames({14, 20, 26, 95, 101, 209, 219, 228, 237, 245}, [this] { sound("beep"); });
    stopThen(78, levelCall(&Scene::tweenfun));
    stopThen(149, levelCall(&Scene::tweenfun));
    onFrames({153, 159, 165, 177, 185, 191, 198}, [this] { sound("dsound"); });
    onFrames({170, 251, 260}, [this] { stop(); });
}

// The sound begun on frame 3 is left alone at the stops on 30, 37 and 46; frame 59 ends it, just
// before the last report on 61.
Level3FigureClip::Level3FigureClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(3, [this] {
        if (auto* h = host()) h->playSound4("bornbaby");
    });
    stopThen(30, levelCall(&level3::startfun));
    stopThen(37, levelCall(&Scene::tweenfun1));
    stopThen(46, levelCall(&Scene::tweenfun1));
    addFrameScript(55, [this] { sound("scratch"); });
    addFrameScript(59, [this] {
        if (auto* h = host()) h->stopSound4();
    });
    stopThen(61, levelCall(&Scene::tweenfun));
}

// Playing on from 11 passes the powder sound on 15 and halts on 21, where `twenf1` is called only
// if the current level is a `level4`. Frame 22 is a separate resting place that reports nothing.
Level4BowlClip::Level4BowlClip() {
    addFrameScript(1, [this] { stop(); });
    stopThen(2, [this] { sound("objectPut"); });
    onFrames({5, 15}, [this] { sound("powder2"); });
    stopThen(11, levelCall(&Scene::tweenfun));
    stopThen(21, levelCall(&level4::twenf1));
    addFrameScript(22, [this] { stop(); });
    stopThen(52, levelCall(&level4::twenf1));
    stopThen(56, levelCall(&Scene::tweenfun));
}

Level4PourClip::Level4PourClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(6, [this] { sound("oilPouring"); });
    stopThen(30, levelCall(&Scene::tweenfun));
}

Level5ChildClip::Level5ChildClip() {
    addFrameScript(1, [this] { stop(); });
    stopThen(9, [this] {
        sound("objectPut1");
        if (auto* l = level()) l->repeatfun1();
    });
    addFrameScript(10, [this] {
        auto* l = levelAs<level5>();
        // The dust shows only while a `level5` is current and its count is not 0; without that
        // level it is hidden.
        if (auto dust = child<engine::DisplayObject>("dust")) dust->setVisible(l && l->itemcnt() != 0);
    });
    addFrameScript(14, [this] { sound("apeat"); });
    addFrameScript(27, [this] {
        if (auto* h = host()) h->stopSound();
    });
    stopThen(28, levelCall(&Scene::tweenfun1));
    onFrames({31, 34, 38, 42, 45}, [this] { sound("dsound"); });
    stopThen(49, levelCall(&Scene::tweenfun));
    addFrameScript(53, [this] { sound("objectPut1"); });
    // The level goes first, then the host gets the burst and level number 6, and `removefun`
    // follows 2 seconds later. The host is fetched anew in the timer because the clip may have
    // left its tree meanwhile.
    stopThen(61, [this] {
        if (auto* l = level()) l->tweenfun();
        auto* h = host();
        if (!h) return;
        h->blastFun();
        h->setLev(6);
        after(2000, [this] {
            if (auto* hh = host()) hh->removefun();
        });
    });
}

Level5BowlClip::Level5BowlClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(4, [this] { sound("dsound"); });
    stopThen(10, levelCall(&Scene::tweenfun2));
}

void Level11FigureClip::hideTarget() {
    if (auto t = child<engine::DisplayObject>("target1")) t->setVisible(false);
}

// The target is hidden before `visiblefun` or `handmovefun` is called, so anything the level does
// to it there stands.
Level11FigureClip::Level11FigureClip() {
    onFrames({1, 32, 71, 131, 163}, [this] {
        stop();
        hideTarget();
    });
    addFrameScript(2, [this] {
        stop();
        hideTarget();
        if (auto* l = levelAs<level11>()) l->visiblefun();
    });
    addFrameScript(42, [this] {
        stop();
        hideTarget();
        if (auto* l = levelAs<level11>()) l->handmovefun();
    });
    onFrames({45, 50, 58, 66, 107, 117, 126}, [this] { sound("dsound"); });
    onFrames({47, 104}, [this] {
        if (auto* h = host()) h->playSound1("crybaby");
    });
    // These frames close the stretches opened on 47 and 104: the sound runs from 47 to 101 and
    // from 104 to 162.
    onFrames({101, 162}, [this] {
        if (auto* h = host()) h->stopSound1();
        stop();
        hideTarget();
    });
    onFrames({103, 192}, [this] { stop(); });
    addFrameScript(164, [this] {
        stop();
        hideTarget();
        // Stopping this clip does not stop its children, whose timelines run on their own, so both
        // are halted by name.
        for (const char* n : {"duck", "ball"})
            if (auto c = child<engine::MovieClip>(n)) c->stop();
        if (auto* l = levelAs<level11>()) l->visiblefun();
    });
}

}  // namespace lullen::game
