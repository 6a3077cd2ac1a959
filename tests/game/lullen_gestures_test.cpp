// The gestures the scenes share: the stroke and rub counters, and rubbing, holding, strokes and the
// tilt pour on a real stage with the manual clock.
#include <gtest/gtest.h>

#include "game/Lullen/HoldGesture.h"
#include "game/Lullen/RubGesture.h"
#include "game/Lullen/StrokeRules.h"
#include "game/Lullen/Strokes.h"
#include "game/Lullen/TiltPour.h"
#include "lullen_kit_world.h"

using namespace lullen;
using lullen::game::HoldGesture;
using lullen::game::RubCounter;
using lullen::game::RubGesture;
using lullen::game::StrokeRules;
using lullen::game::Strokes;
using lullen::game::TiltPour;
using lullen::game::test::KitWorld;

// Each case plays one full stroke on a fresh counter, and only the ticks between press and release
// decide it. The edge lies between 3 ticks, refused, and 4, accepted.
TEST(Strokes, ThreeTicksRefusedFourAccepted) {
    struct Case {
        int ticks;
        StrokeRules::Result result;
    };
    for (Case c : {Case{0, StrokeRules::Result::Refused}, Case{3, StrokeRules::Result::Refused},
                   Case{4, StrokeRules::Result::Accepted}, Case{30, StrokeRules::Result::Accepted}}) {
        StrokeRules s;
        s.arm();
        s.press();
        for (int i = 0; i < c.ticks; ++i) s.tick();
        EXPECT_EQ(s.release(), c.result) << c.ticks << " ticks";
        // The tick count is back at 0 after either answer, so nothing of one stroke leaks into the
        // next.
        EXPECT_EQ(s.count(), 0);
    }
}

TEST(Strokes, OnlyWhileArmedAndOneAtATime) {
    StrokeRules s;
    s.press();  // not armed: nothing starts
    for (int i = 0; i < 10; ++i) s.tick();
    EXPECT_EQ(s.release(), StrokeRules::Result::None);
    s.arm();
    s.press();
    s.tick();
    s.tick();
    // Two ticks lie before this press and two after it. The sum of 4 is accepted, while a restart
    // would leave 2 and a refusal.
    s.press();  // a second press during a stroke does not restart it
    s.tick();
    s.tick();
    EXPECT_EQ(s.release(), StrokeRules::Result::Accepted);
    EXPECT_EQ(s.release(), StrokeRules::Result::None);  // a release with no stroke does nothing
    s.press();
    // Disarming drops the stroke already under way. The ten ticks that follow would otherwise be
    // more than enough for an accepted one.
    s.disarm();
    for (int i = 0; i < 10; ++i) s.tick();
    EXPECT_EQ(s.release(), StrokeRules::Result::None);
}

TEST(Rubbing, EveryFifthMoveIsAStep) {
    RubCounter r;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(r.count());
    EXPECT_TRUE(r.count());
    EXPECT_EQ(r.moves(), 0);
    int steps = 0;
    // count() is true only on the move that completes a step, so adding its result counts steps:
    // 290 moves / 5 = 58.
    for (int i = 0; i < 290; ++i) steps += r.count();
    EXPECT_EQ(steps, 58);
}

namespace {

/// A rub world: the dragged item over the mother, a meter of 60 frames.
struct RubWorld : KitWorld {
    // The mother's box covers x 700 to 900 and y 300 to 500. The item is added last, so it is
    // drawn above her and still receives the pointer when both are at the same place. The meter
    // starts hidden so that a test can see the first step show it.
    RubWorld() {
        clip("mom", 800, 400, 300, 200);
        clip("meter", 100, 100, 60, 40)->setVisible(false);
        clip("item", 200, 600, 3, 60);
    }
    // The item is placed directly, not dragged, and before the pointer moves, so the overlap
    // already holds when the gesture handles the move. The pointer swings between x and x + 1, so
    // successive moves in one call differ in position.
    void moveItem(double x, double y, int times) {
        auto it = at("item");
        for (int i = 0; i < times; ++i) {
            it->setPosition(x, y);
            move(x + (i % 2), y);
        }
    }
};

// The meter plays three parts here: it advances a frame per step, becomes visible on a step, and
// ends the rub once it reaches endFrame.
RubGesture::Setup meterRub(int movesPerStep, int endFrame) {
    RubGesture::Setup s;
    s.overlapOf = "item";
    s.overlapWith = "mom";
    s.movesPerStep = movesPerStep;
    s.stepped = {"meter"};
    s.shownOnStep = {"meter"};
    s.endClip = "meter";
    s.endFrame = endFrame;
    s.hintFrame = 6;
    return s;
}

}  // namespace

// The meter starts on frame 1 and gains one frame per full step: 14 moves at 5 per step make 2
// steps, so frame 3, with 4 moves left over. The end frame of 60 is out of reach in every case.
TEST(Rub, StepsEveryNCountedMovesOnlyWhileTheItemOverlaps) {
    struct Case {
        int movesPerStep;
        int moves;
        int frame;  // the meter's frame after the moves over the mother
    };
    for (Case c :
         {Case{5, 4, 1}, Case{5, 5, 2}, Case{5, 14, 3}, Case{100, 99, 1}, Case{100, 100, 2}, Case{20, 100, 6}}) {
        RubWorld w;
        RubGesture rub(*w.scene, meterRub(c.movesPerStep, 60));
        rub.start();
        // At (1150, 100) the item's box spans x 1120 to 1180, clear of the mother's edge at 900.
        // At 5 moves per step these 30 would have made six steps.
        w.moveItem(1150, 100, 30);  // away from her: nothing counts
        EXPECT_EQ(rub.moves(), 0);
        w.moveItem(800, 400, c.moves);
        auto meter = w.at<engine::MovieClip>("meter");
        EXPECT_EQ(meter->currentFrame(), c.frame) << c.moves << " moves of " << c.movesPerStep;
        EXPECT_EQ(meter->visible(), c.frame > 1);
        EXPECT_EQ(rub.moves(), c.moves % c.movesPerStep);
    }
}

TEST(Rub, EndsAtTheEndFrameWithItsHintAndKeepsItsCountWhenStopped) {
    RubWorld w;
    int done = 0;
    auto s = meterRub(5, 4);
    // A counter rather than a flag, so that a second call at the end would show as 2.
    s.done = [&] { ++done; };
    RubGesture rub(*w.scene, s);
    rub.start();
    // The hint goes with the running state: start shows it, and both stop and reaching the end
    // hide it.
    EXPECT_TRUE(w.host->hint1->visible());
    EXPECT_EQ(w.host->hint1->currentFrame(), 1);  // a hint panel of one frame stays on it
    w.moveItem(800, 400, 7);
    rub.stop();  // broken off: nothing counts, the count stays
    EXPECT_FALSE(w.host->hint1->visible());
    // Twenty moves would be four whole steps. The count still reads 2 afterwards, the remainder of
    // 7 moves at 5 per step.
    w.moveItem(800, 400, 20);
    EXPECT_EQ(rub.moves(), 2);
    rub.start();
    w.moveItem(800, 400, 13);  // 2 + 13 = three steps: frame 4
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(rub.running());
    EXPECT_FALSE(w.host->hint1->visible());
    // The item still overlaps the mother, so only the finished state keeps these ten moves from
    // advancing the meter.
    w.moveItem(800, 400, 10);
    EXPECT_EQ(w.at<engine::MovieClip>("meter")->currentFrame(), 4);
}

TEST(Rub, TheLoopStartsOnTheFirstMoveEvenAwayFromTheTarget) {
    RubWorld w;
    auto s = meterRub(1, 60);
    s.source = "item";  // only moves over the item itself
    s.loopSound = "wat1";
    RubGesture rub(*w.scene, s);
    rub.start();
    w.move(20, 20);  // not over the item
    EXPECT_EQ(w.host->sounds["wat1"], 0);
    w.moveItem(200, 600, 1);  // over the item, away from the mother
    EXPECT_EQ(w.host->common, "wat1");
    EXPECT_EQ(rub.moves(), 0);
    // With one move per step, three moves over the mother take the meter from frame 1 to 4. The
    // loop is already playing and must not be started again by them.
    w.moveItem(800, 400, 3);
    EXPECT_EQ(w.host->sounds["wat1"], 1);  // started once
    EXPECT_EQ(w.at<engine::MovieClip>("meter")->currentFrame(), 4);
}

TEST(Hold, TicksStepTheTargetWhileHeldAndAReleaseAnywhereStopsBoth) {
    KitWorld w;
    // This box covers x 340 to 940 and y 84 to 684, so the presses at (640, 384) land on it and
    // the release at (1270, 760) does not.
    w.clip("stop_mc", 640, 384, 1, 600);
    auto mixer = w.clip("bowl", 300, 300, 60, 100);
    mixer->gotoAndStop(22);
    int done = 0, released = 0;
    HoldGesture::Setup s;
    s.loopSound = "mixer1";
    s.target = "bowl";
    s.endFrame = 52;
    s.released = [&] { ++released; };
    s.done = [&] { ++done; };
    HoldGesture hold(*w.scene, s);
    hold.start();
    w.ticks(5);
    EXPECT_EQ(mixer->currentFrame(), 22);  // not held yet
    w.press(640, 384);
    EXPECT_EQ(w.host->common, "mixer1");
    // From frame 22, 29 ticks reach 51, one short of the end frame. The release therefore
    // interrupts an unfinished hold, and a single tick of the next hold is enough to finish it.
    w.ticks(29);
    EXPECT_EQ(mixer->currentFrame(), 51);
    w.release(1270, 760);  // far from the shield
    EXPECT_EQ(released, 1);
    EXPECT_EQ(w.host->common, "");
    w.ticks(10);
    EXPECT_EQ(mixer->currentFrame(), 51);
    w.press(640, 384);
    w.ticks(1);
    EXPECT_EQ(mixer->currentFrame(), 52);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.host->common, "");
    EXPECT_FALSE(hold.running());
    w.press(640, 384);  // the gesture is over: presses do nothing
    w.ticks(3);
    EXPECT_EQ(mixer->currentFrame(), 52);
    // One start for each of the two presses taken while the gesture ran; the press after the end
    // adds none.
    EXPECT_EQ(w.host->sounds["mixer1"], 2);
}

TEST(StrokesOnStage, ShortStrokesShowTheCaptionLongOnesAreAccepted) {
    KitWorld w;
    w.clip("try_mc", 0, 0, 1, 100)->setVisible(false);
    int refused = 0, accepted = 0;
    Strokes strokes(*w.scene, {"try_mc", {561, 328}, true, [&] { ++refused; }, [&] { ++accepted; }, {}});
    // A box of 1280 centred here spans the stage's full width, and its height too.
    w.clip("floor", 640, 384, 1, 1280);  // the scene takes presses where it is drawn
    strokes.arm();
    EXPECT_TRUE(w.scene->buttonMode());
    struct Case {
        int ticks;
        int refused, accepted;
    };
    // The expected numbers are running totals over all four strokes, which share one arming:
    // neither a refusal nor an acceptance disarms.
    for (Case c : {Case{3, 1, 0}, Case{4, 1, 1}, Case{1, 2, 1}, Case{12, 2, 2}}) {
        w.press(640, 384);
        w.ticks(c.ticks);
        w.release(100, 100);
        EXPECT_EQ(refused, c.refused) << c.ticks;
        EXPECT_EQ(accepted, c.accepted) << c.ticks;
    }
    auto caption = w.at("try_mc");
    // The 1-tick stroke was the last to show the caption, and the accepted stroke after it did not
    // take it away.
    EXPECT_TRUE(caption->visible());
    EXPECT_DOUBLE_EQ(caption->x(), 561);
    w.wait(500);
    EXPECT_LT(caption->alpha(), 1);
    EXPECT_LT(caption->y(), 328);
    // The two waits add up to 1100 ms, enough for the caption to finish rising 100 pixels, from
    // 328 to 228, and to be hidden.
    w.wait(600);
    EXPECT_FALSE(caption->visible());
    EXPECT_NEAR(caption->y(), 228, 1e-9);
    w.release(100, 100);  // no stroke: nothing
    strokes.disarm();
    EXPECT_FALSE(w.scene->buttonMode());
    w.press(640, 384);
    w.ticks(10);
    w.release(100, 100);
    // Ten ticks would have been accepted while armed. The unchanged total covers both the release
    // without a stroke and the press after disarming.
    EXPECT_EQ(accepted, 2);
}

TEST(TiltPour, WithoutAnAccelerometerThePotPlaysOnFromItsFrameAtTheNextTick) {
    KitWorld w;
    auto jug = w.clip("item1", 600, 300);
    auto pot = w.clip("bowl", 584, 428, 120, 200);
    pot->gotoAndStop(1);
    int poured = 0;
    TiltPour tilt(*w.scene);
    // The first two callbacks are empty, which start accepts here. The last one runs before start
    // returns, as no time passes before the checks below.
    tilt.start(jug, pot, {nullptr, nullptr, [&] { ++poured; }});
    EXPECT_EQ(poured, 1);
    EXPECT_FALSE(jug->visible());
    EXPECT_EQ(pot->currentFrame(), 1);
    EXPECT_TRUE(pot->isPlaying());
    w.ticks(1);
    EXPECT_EQ(pot->currentFrame(), 2);
}
