// The done buttons of levels 7 and 8 wait out of view until the first choice, and still end the scene
// when pressed there from 500 ms on (a press a child cannot make, but the scene must not refuse it).
#include <gtest/gtest.h>

#include "engine/display/PathLookup.h"
#include "engine/display/Stage.h"
#include "shell_app_world.h"

using namespace lullen;
using namespace lullen::game;

namespace {

class DoneButtonTest : public ShellAppTest {
protected:
    engine::DisplayObject* done() {
        auto* level = host_->bgClip();
        auto d = level ? engine::findByPath(*level, "done_btn") : nullptr;
        EXPECT_NE(d, nullptr);
        return d.get();
    }
    static bool offStage(const engine::DisplayObject& o) {
        auto b = o.getBounds(nullptr);
        return b.x >= 1280 || b.y >= 768 || b.right() <= 0 || b.bottom() <= 0;
    }
    void press(engine::DisplayObject& o) {
        engine::MouseEvent down(engine::events::MouseDown, 0, 0);
        o.dispatchEvent(down);
    }
};

TEST_F(DoneButtonTest, RestsOutOfViewYetEndsTheSceneFromHalfASecond) {
    struct Case {
        int level;
        int levAfter;  // the host's level number once the press is taken
    };
    for (const Case c : {Case{7, 8}, Case{8, 8}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        start(c.level);
        waitFor([&] { return host_->bgClip() != nullptr; }, 3000);
        auto* button = done();
        ASSERT_NE(button, nullptr);
        wait(400);
        press(*button);  // before 500 ms: not taken
        wait(50);
        EXPECT_EQ(host_->lev(), c.level);
        EXPECT_TRUE(host_->moreGamesButton()->visible());
        wait(1700);  // the panels are in
        EXPECT_TRUE(offStage(*button));
        press(*button);
        EXPECT_EQ(host_->lev(), c.levAfter);
        // Level 7 hands over to level 8; level 8 turns into the final screen, hiding the host's button.
        if (c.level == 8) {
            EXPECT_FALSE(host_->moreGamesButton()->visible());
        }
        TearDown();
        dir_.clear();
    }
}

}  // namespace
