// The end of a scene: the level number at once, the host's swap after the delay, and nothing once the
// scene has been removed.
#include <gtest/gtest.h>

#include "game/Lullen/HandOver.h"
#include "lullen_kit_world.h"

using namespace lullen;
using lullen::game::handOver;
using lullen::game::test::KitWorld;

TEST(HandOver, SetsTheLevelNowAndAsksForTheSwapAfterTheDelay) {
    struct Case {
        int next;
        double delayMs;
    };
    for (Case c : {Case{6, 2000}, Case{11, 2000}, Case{7, 800}}) {
        KitWorld w;
        handOver(*w.scene, c.next, c.delayMs);
        EXPECT_EQ(w.host->lev(), c.next);
        w.wait(c.delayMs - 20);
        EXPECT_EQ(w.host->calls["removefun"], 0) << c.next;
        w.wait(40);
        EXPECT_EQ(w.host->calls["removefun"], 1) << c.next;
        w.wait(5000);
        EXPECT_EQ(w.host->calls["removefun"], 1) << c.next;
    }
}

TEST(HandOver, ARemovedSceneAsksForNothing) {
    KitWorld w;
    handOver(*w.scene, 7, 800);
    w.host->removeChild(w.scene.get());
    w.scene.reset();
    w.wait(2000);
    EXPECT_EQ(w.host->lev(), 7);
    EXPECT_EQ(w.host->calls["removefun"], 0);
}
