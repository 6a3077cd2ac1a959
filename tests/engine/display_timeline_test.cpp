// Timeline clips: frame scripts on play, step and jump, looping, labels, instance identity of placed
// children, nested jumps and the first advance of newly created clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine_support.h"

namespace lullen::engine {
namespace {

// Five frames; "a" stays for the whole timeline, "b" lives on frames 2 and 3 only.
const char* kProbeJson = R"({
  "class": "Probe", "frames": 5,
  "labels": {"start": 1, "mid": 3, "end": 5},
  "children": [
    {"name": "a", "rect": {"width": 10, "height": 10}},
    {"name": "b", "rect": {"width": 10, "height": 10}, "frames": [2, 3]},
    {"name": "glide", "rect": {"width": 4, "height": 4},
     "keys": [{"frame": 1, "x": 0, "tween": true}, {"frame": 5, "x": 100}]}
  ]
})";

// Logs its constructor hook and every frame script it runs.
class Probe : public MovieClip {
public:
    // Filled by the constructor hook and the frame scripts. takeLog() empties it, so each
    // expectation sees only what ran since the previous take.
    std::vector<std::string> log;
    Probe() {
        // Each script copies f, because the loop variable is gone by the time a script runs. They
        // are registered in the constructor, which is early enough for the script of frame 1 to
        // run during creation.
        for (int f = 1; f <= 5; ++f) addFrameScript(f, [this, f] { log.push_back("f" + std::to_string(f)); });
    }

protected:
    // Records whether "a" is already placed when the hook runs: "construct:a" if it is,
    // "construct:-" if it is not.
    void onConstruct() override { log.push_back("construct:" + std::string(getChildByName("a") ? "a" : "-")); }
};

class TimelineTest : public ::testing::Test {
protected:
    // Creating a Probe needs both the timeline text and the registered class, so both come first.
    // A failed ASSERT_TRUE here also keeps the test body from running, so no test dereferences a
    // null clip.
    void SetUp() override {
        rt = test::manualRuntime();
        rt->library().loadText(kProbeJson, "Probe.json");
        rt->library().registerClass<Probe>("Probe");
        clip = rt->library().createAs<Probe>("Probe");
        ASSERT_TRUE(clip);
        rt->stage().addChild(clip);
    }
    // Hands over the entries and leaves the log empty in one step.
    std::vector<std::string> takeLog() { return std::exchange(clip->log, {}); }

    // Declared before clip and so destroyed after it: the fixture lets go of its clip while the
    // runtime still exists.
    std::unique_ptr<Runtime> rt;
    std::shared_ptr<Probe> clip;
};

TEST_F(TimelineTest, CreationBuildsFrameOneChildrenThenConstructsThenRunsFrameOneScript) {
    // Both entries were written during SetUp, before this body began. "b" is absent afterwards
    // because its span starts at frame 2.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"construct:a", "f1"}));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), 5);
    EXPECT_TRUE(clip->getChildByName("a"));
    EXPECT_FALSE(clip->getChildByName("b"));
}

TEST_F(TimelineTest, PlayingRunsEachScriptOnEntryAndLoopsAfterTheLastFrame) {
    takeLog();
    // Six ticks from frame 1 enter 2, 3, 4, 5, wrap to 1 and end on 2, so the wrap counts as an
    // ordinary entry and runs the script of frame 1.
    for (int i = 0; i < 6; ++i) rt->tick();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"f2", "f3", "f4", "f5", "f1", "f2"}));
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(TimelineTest, StoppedClipStaysAndStepsRunScripts) {
    clip->stop();
    takeLog();
    rt->tick();
    EXPECT_EQ(clip->currentFrame(), 1);
    // Stepping works on a stopped clip: from 1 to 2, to 3 and back to 2, with one script for each
    // frame entered.
    clip->nextFrame();
    clip->nextFrame();
    clip->prevFrame();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"f2", "f3", "f2"}));
    clip->prevFrame();
    clip->prevFrame();  // already on frame 1: nothing to enter
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"f1"}));
    clip->gotoAndStop(5);
    clip->nextFrame();  // stays on the last frame
    // Only the jump left an entry. Stepping past the last frame does not wrap, unlike playing.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"f5"}));
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(TimelineTest, JumpsByNumberAndLabelRunOnlyTheTargetFrameScript) {
    takeLog();
    clip->gotoAndStop(4);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"f4"}));
    clip->gotoAndStop(4);  // the current frame is not entered again
    EXPECT_TRUE(takeLog().empty());
    clip->gotoAndStop("mid");
    EXPECT_EQ(clip->currentFrame(), 3);
    // From 3 straight to 5: the script of frame 4 must not appear in the log.
    clip->gotoAndPlay("end");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"f3", "f5"}));
    EXPECT_TRUE(clip->isPlaying());
    // gotoAndPlay left the clip running on its last frame, so one tick wraps it to frame 1.
    rt->tick();
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop("no such label");  // ignored with a diagnostic
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());  // the failed jump changed nothing
}

TEST_F(TimelineTest, LabelsAndCurrentLabel) {
    struct Case {
        int frame;
        const char* current;
        const char* onFrame;
    };
    // currentLabel() keeps the nearest label at or before the frame, while currentFrameLabel() is
    // empty unless a label sits exactly there. Frame 4 therefore gives "mid" and "".
    for (Case c : {Case{1, "start", "start"}, Case{2, "start", ""}, Case{3, "mid", "mid"}, Case{4, "mid", ""},
                   Case{5, "end", "end"}}) {
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentLabel(), c.current) << "frame " << c.frame;
        EXPECT_EQ(clip->currentFrameLabel(), c.onFrame) << "frame " << c.frame;
    }
    EXPECT_EQ(clip->frameOfLabel("mid"), 3);
    // Frames count from 1, so 0 cannot be mistaken for a real frame.
    EXPECT_EQ(clip->frameOfLabel("nope"), 0);
}

TEST_F(TimelineTest, KeptChildKeepsItsIdentityAndReEnteredSpanMakesANewInstance) {
    auto a = clip->getChildByName("a");
    clip->gotoAndStop(2);
    // Holding this pointer keeps the first instance alive after the timeline drops it. A later
    // instance therefore cannot reuse its address, which makes the comparison with b2 reliable.
    auto b = clip->getChildByName("b");
    ASSERT_TRUE(b);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("b"), b);
    clip->gotoAndStop(4);
    EXPECT_FALSE(clip->getChildByName("b"));
    // Leaving the span detaches the child as well as hiding it from lookup by name.
    EXPECT_EQ(b->parent(), nullptr);
    clip->gotoAndStop(2);
    auto b2 = clip->getChildByName("b");
    ASSERT_TRUE(b2);
    EXPECT_NE(b2, b);
    // Looping keeps the child that spans the whole timeline.
    clip->gotoAndPlay(5);
    // The wrap from frame 5 to frame 1 must not rebuild children whose span covers both.
    rt->tick();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->getChildByName("a"), a);
    // b sits above a in the stacking order, as the timeline lists them.
    clip->gotoAndStop(2);
    EXPECT_LT(clip->getChildIndex(a.get()), clip->getChildIndex(clip->getChildByName("b").get()));
}

TEST_F(TimelineTest, TweenedPlacementFollowsTheTimelineUntilCodeMovesTheChild) {
    auto glide = clip->getChildByName("glide");
    clip->gotoAndStop(3);
    // Frame 3 is halfway between the keys at frames 1 and 5: 0 + 100 * (3 - 1) / (5 - 1) = 50.
    EXPECT_DOUBLE_EQ(glide->x(), 50);
    glide->setX(7);  // code takes the transform over
    clip->gotoAndStop(5);
    // The key at frame 5 would have put it at 100.
    EXPECT_DOUBLE_EQ(glide->x(), 7);
}

TEST_F(TimelineTest, ScriptThatJumpsInsideAScriptEndsOnTheJumpTarget) {
    // Replaces the script the constructor set for frame 2, which is why no plain "f2" shows up in
    // the log below.
    clip->addFrameScript(2, [this] {
        clip->log.push_back("f2-jump");
        clip->gotoAndStop(4);
    });
    takeLog();
    rt->tick();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"f2-jump", "f4"}));
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
    // The jump inside the script also stopped the clip, so another tick leaves it on frame 4.
    rt->tick();
    EXPECT_EQ(clip->currentFrame(), 4);
}

TEST_F(TimelineTest, ScriptsThatJumpBackAndForthForEverAreCutOff) {
    clip->addFrameScript(2, [this] { clip->gotoAndStop(3); });
    clip->addFrameScript(3, [this] { clip->gotoAndStop(2); });
    // Each script enters the other's frame, so without a limit this call would never come back.
    // Where the chain is cut is left open: either frame is accepted.
    clip->gotoAndStop(2);  // must return
    EXPECT_TRUE(clip->currentFrame() == 2 || clip->currentFrame() == 3);
}

TEST_F(TimelineTest, ClipCreatedBetweenTicksAdvancesOnTheNextTick) {
    auto fresh = rt->library().createAs<Probe>("Probe");
    rt->stage().addChild(fresh);
    // Unlike a clip made while a tick is running, this one takes part in the very next tick,
    // moving from frame 1 to frame 2.
    rt->tick();
    EXPECT_EQ(fresh->currentFrame(), 2);
}

TEST_F(TimelineTest, ClipCreatedDuringATickDoesNotAdvanceInThatTick) {
    // The first clip's frame script creates a clip inside a container that is advanced later in the
    // same tick.
    auto later = std::make_shared<Sprite>();
    // Added after clip, so the tick reaches this container once the script of frame 2 has already
    // put the new clip into it. That is the position in which a new clip could wrongly advance at
    // once.
    rt->stage().addChild(later);
    std::shared_ptr<Probe> fresh;
    // Captures locals by reference, which holds because the script runs only in the first of the
    // two ticks below.
    clip->addFrameScript(2, [&] {
        fresh = rt->library().createAs<Probe>("Probe");
        later->addChild(fresh);
    });
    rt->tick();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->currentFrame(), 1);
    // Creation ran the hook and the script of frame 1; an "f2" here would mean the clip had
    // advanced in the tick that made it.
    EXPECT_EQ(fresh->log, (std::vector<std::string>{"construct:a", "f1"}));
    rt->tick();
    EXPECT_EQ(fresh->currentFrame(), 2);
}

TEST_F(TimelineTest, RemovedChildOfAFrameHasItsScopeCancelled) {
    clip->gotoAndStop(2);
    // The test keeps its own reference, so b outlives its removal: the timer has to be cancelled
    // by leaving the frame, not by the destruction of the child.
    auto b = clip->getChildByName("b");
    int fired = 0;
    rt->timers().after(
        100, [&] { ++fired; }, b->scope());
    clip->gotoAndStop(4);
    // Goes well past the 100 the timer was set for, so a timer still pending would have fired.
    rt->advance(200);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace lullen::engine
