// The scene's part lookup: a missing part the scene expects is named in the log once per path; the
// may-be-absent lookup stays quiet.
#include <gtest/gtest.h>

#include "engine/text/TextField.h"
#include "lullen_kit_world.h"

using namespace lullen;
using lullen::game::test::KitWorld;

TEST(ScenePart, AMissingPathIsLoggedOncePerPath) {
    KitWorld w;
    w.clip("mom", 100, 100);
    struct Case {
        std::string path;
        bool logged;
    };
    testing::internal::CaptureStderr();
    EXPECT_NE(w.scene->part("mom"), nullptr);
    EXPECT_EQ(w.scene->part("hand_mc"), nullptr);
    EXPECT_EQ(w.scene->part("hand_mc"), nullptr);
    EXPECT_EQ(w.scene->part<engine::TextField>("mom"), nullptr);  // there, but of another kind
    EXPECT_EQ(w.scene->partIfAny("arrow_mc1"), nullptr);
    EXPECT_EQ(w.scene->part("mom.hit1"), nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    for (Case c :
         {Case{"\"hand_mc\"", true}, Case{"\"mom\"", true}, Case{"\"mom.hit1\"", true}, Case{"arrow_mc1", false}}) {
        auto first = log.find(c.path);
        EXPECT_EQ(first != std::string::npos, c.logged) << c.path << " in:\n" << log;
        if (c.logged) {
            EXPECT_EQ(log.find(c.path, first + 1), std::string::npos) << c.path << " twice";
        }
    }
    EXPECT_NE(log.find("[scene]"), std::string::npos);
}
