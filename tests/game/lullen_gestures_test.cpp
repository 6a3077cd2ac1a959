// The stroke and rub counters the scenes share.
#include <gtest/gtest.h>

#include "game/Lullen/StrokeRules.h"

using lullen::game::RubCounter;
using lullen::game::StrokeRules;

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
    s.press();  // a second press during a stroke does not restart it
    s.tick();
    s.tick();
    EXPECT_EQ(s.release(), StrokeRules::Result::Accepted);
    EXPECT_EQ(s.release(), StrokeRules::Result::None);  // a release with no stroke does nothing
    s.press();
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
    for (int i = 0; i < 290; ++i) steps += r.count();
    EXPECT_EQ(steps, 58);
}
