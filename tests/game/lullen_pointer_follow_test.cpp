// The tool that follows the pointer: it goes where every pointer move is, in its parent's space,
// without a press, and leaves presses and releases to the scene.
#include <gtest/gtest.h>

#include "game/Lullen/PointerFollow.h"
#include "lullen_kit_world.h"

using namespace lullen;
using lullen::game::PointerFollow;
using lullen::game::test::KitWorld;

TEST(PointerFollow, TakesEveryMoveInItsParentsSpaceOnceStarted) {
    KitWorld w;
    auto tray = w.clip("tray", 0, 0);
    tray->setPosition(200, 100);
    tray->setScaleX(2);
    tray->setScaleY(2);
    auto knife = w.clip("knife", 10, 10, 3, 90, tray.get());
    PointerFollow follow(*w.scene, "tray.knife");

    w.move(500, 300);
    EXPECT_EQ(knife->x(), 10) << "not started: moves change nothing";
    follow.start();
    follow.start();  // a second start changes nothing
    struct Case {
        double stageX, stageY, x, y;
    };
    for (Case c : {Case{500, 300, 150, 100}, Case{200, 100, 0, 0}, Case{1280, 768, 540, 334}}) {
        w.move(c.stageX, c.stageY);
        EXPECT_DOUBLE_EQ(knife->x(), c.x) << c.stageX << "," << c.stageY;
        EXPECT_DOUBLE_EQ(knife->y(), c.y) << c.stageX << "," << c.stageY;
    }
    // Presses and releases are not a drag: they move nothing and end nothing.
    w.press(900, 700);
    w.release(900, 700);
    EXPECT_DOUBLE_EQ(knife->x(), 540);
    EXPECT_TRUE(follow.following());
    w.move(300, 120);
    EXPECT_DOUBLE_EQ(knife->x(), 50);
    follow.stop();
    w.move(700, 500);
    EXPECT_DOUBLE_EQ(knife->x(), 50);
    EXPECT_FALSE(follow.following());
}

TEST(PointerFollow, EndsWithItsScene) {
    KitWorld w;
    auto knife = w.clip("knife", 0, 0);
    {
        PointerFollow follow(*w.scene, "knife");
        follow.start();
        w.move(100, 100);
        EXPECT_DOUBLE_EQ(knife->x(), 100);
    }
    w.move(300, 300);  // the follower is gone: its listener went with it
    EXPECT_DOUBLE_EQ(knife->x(), 100);
}
