// The pop that answers a choice: a swell and a settle on the rest size, however often it comes.
#include <gtest/gtest.h>

#include "game/Lullen/Pop.h"
#include "lullen_kit_world.h"

using namespace lullen;
using lullen::game::pop;
using lullen::game::test::KitWorld;

TEST(Pop, SwellsAndSettlesOnItsRestSizeEvenWhenRepeated) {
    struct Case {
        double rest;
        double secondPopAfterMs;  // < 0: one pop only
    };
    // The second pop comes inside the 100 ms swell (60) or after it (130, 200). The rest size is
    // handed in with each call, so a pop that starts on a swollen clip still has to end on c.rest
    // and not on the size it found.
    for (Case c : {Case{1, -1}, Case{0.5, -1}, Case{1, 60}, Case{1, 200}, Case{0.5, 130}}) {
        KitWorld w;
        auto crib = w.clip("crib", 300, 300);
        crib->setScaleX(c.rest);
        crib->setScaleY(c.rest);
        pop(*w.scene, crib, c.rest, 1.2, 0.1);
        if (c.secondPopAfterMs >= 0) {
            w.wait(c.secondPopAfterMs);
            pop(*w.scene, crib, c.rest, 1.2, 0.1);
        } else {
            // 0.1 is in seconds: after 100 ms a rest of 0.5 stands at 0.5 × 1.2 = 0.6.
            w.wait(100);
            EXPECT_NEAR(crib->scaleX(), c.rest * 1.2, 1e-9) << "swollen at the end of the swell";
            EXPECT_NEAR(crib->scaleY(), c.rest * 1.2, 1e-9);
        }
        w.wait(400);
        EXPECT_NEAR(crib->scaleX(), c.rest, 1e-9) << c.rest << " " << c.secondPopAfterMs;
        EXPECT_NEAR(crib->scaleY(), c.rest, 1e-9) << c.rest << " " << c.secondPopAfterMs;
    }
}

TEST(Pop, GoesWithItsScene) {
    KitWorld w;
    auto crib = w.clip("crib", 300, 300);
    pop(*w.scene, crib, 1, 1.2, 0.1);
    w.wait(50);
    double mid = crib->scaleX();
    // Disposed halfway through the swell, the scene takes the running pop with it, so the scale
    // stays where it was.
    w.scene->dispose();
    w.wait(400);
    EXPECT_DOUBLE_EQ(crib->scaleX(), mid);
}
