// The progress meter: steps of any size show it and move it on, never past its last frame.
#include <gtest/gtest.h>

#include "game/Lullen/Meter.h"
#include "lullen_kit_world.h"

using namespace lullen;
using lullen::game::Meter;
using lullen::game::test::KitWorld;

TEST(Meter, StepsShowItAndStopAtTheLastFrame) {
    struct Case {
        std::vector<int> steps;
        int frame;
    };
    // A fresh meter is on frame 1 and each step adds to it: ten steps of 2 give 1 + 20 = 21, while
    // five steps of 5 would give 26 and stop at 25, the clip's frame count. A step of 0 stays on
    // frame 1 but still shows the meter.
    for (const Case& c : {Case{{2}, 3}, Case{{2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 21}, Case{{5, 5, 5, 5, 5}, 25},
                          Case{{5, 5, 5, 5, 5, 5, 2}, 25}, Case{{0}, 1}}) {
        KitWorld w;
        // Hidden first, so the visibility check below can pass only if step() shows the clip.
        w.clip("meter", 100, 100, 25, 40)->setVisible(false);
        Meter m(*w.scene, "meter");
        for (int s : c.steps) m.step(s);
        EXPECT_EQ(m.frame(), c.frame);
        EXPECT_EQ(w.at<lullen::engine::MovieClip>("meter")->currentFrame(), c.frame);
        EXPECT_TRUE(w.at("meter")->visible());
        EXPECT_EQ(m.reached(20), c.frame >= 20);
    }
}

TEST(Meter, ResetHidesItOnItsFirstFrame) {
    KitWorld w;
    w.clip("meter", 100, 100, 28, 40);
    Meter m(*w.scene, "meter");
    m.step(27);
    EXPECT_TRUE(m.reached(28));
    m.reset();
    EXPECT_EQ(m.frame(), 1);
    EXPECT_FALSE(w.at("meter")->visible());
    // Unlike reset(), hide() keeps the frame that the step reached.
    m.step(1);
    m.hide();
    EXPECT_EQ(m.frame(), 2);
    EXPECT_FALSE(w.at("meter")->visible());
}
