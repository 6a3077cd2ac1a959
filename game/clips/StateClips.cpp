/*
 * Registers the frame scripts of small clips that stop on frame 1 and wait there until something
 * moves them on.
 */
#include "game/clips/StateClips.h"

namespace lullen::game {

HeartbeatRestartClip::HeartbeatRestartClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(3, [this] { sound("heartsound"); });
    // Back to frame 1, whose script stops the clip, so the next start plays the sound on frame 3
    // again.
    addFrameScript(18, [this] { gotoAndStop(1); });
}

HeartbeatOnceClip::HeartbeatOnceClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(4, [this] { sound("heartsound"); });
    // Rests on frame 2, past the stop of frame 1 and before the sound on frame 4.
    addFrameScript(12, [this] { gotoAndStop(2); });
}

HeartbeatFiveClip::HeartbeatFiveClip() {
    addFrameScript(1, [this] { stop(); });
    onFrames({4, 13, 23, 34, 49}, [this] { sound("heartsound"); });
    addFrameScript(60, [this] { stop(); });
}

FeedingSoundClip::FeedingSoundClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(5, [this] {
        if (auto* h = host()) h->playSound5("milkbaby");
    });
}

ChannelThreeLoopClip::ChannelThreeLoopClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(54, [this] {
        if (auto* h = host()) h->stopSound3();
    });
    // The loop returns to frame 2, since the script of frame 1 would stop it.
    addFrameScript(57, [this] { gotoAndPlay(2); });
}

InputOffClip::InputOffClip() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        // Frame 1 does not switch input back on, so going back there leaves the clip without it.
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}

ArrowFigureClip::ArrowFigureClip() {
    onFrames({1, 2, 3}, [this] {
        stop();
        if (auto a = child<engine::DisplayObject>("arrow_mc1")) a->setVisible(false);
    });
}

ArrowStripClip::ArrowStripClip() {
    addFrameScript(1, [this] { stop(); });
    onFrames({3, 7, 12, 17, 22, 28, 34}, [this] { sound("dsound"); });
    addFrameScript(75, [this] { stop(); });
}

}  // namespace lullen::game
