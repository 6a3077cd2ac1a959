// A level handed over under the curtain has its pictures made while the curtain is down, a frame's
// share at a time: no frame makes them all at once, the frame the curtain starts to lift in makes
// none, and what shows is what a renderer meeting the scene for the first time draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/PathLookup.h"
#include "engine/engine_support.h"
#include "engine/picture_compare.h"
#include "engine/render/HeadlessTarget.h"
#include "game/run/GameApp.h"
#include "game/shell/Mainclass.h"

namespace lullen::game {
namespace {

TEST(CurtainRasters, TheNextLevelIsReadyWhenTheCurtainLifts) {
    const auto dir = std::filesystem::temp_directory_path() / ("lullen-curtain-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Options o;
    o.dataDir = (dir / "data").string();
    o.documentsDir = (dir / "docs").string();
    o.homeDir = dir.string();
    o.consentBase = "http://127.0.0.1:9/";  // nothing listens: the consent defaults apply
    o.startLevel = 7;
    {
        GameApp app(o, std::make_unique<engine::ManualClock>());
        auto& rt = app.runtime();
        auto* doc = dynamic_cast<Mainclass*>(app.document());
        ASSERT_NE(doc, nullptr);
        engine::HeadlessTarget target(rt.stage());
        rt.advance(1500);
        target.snapshot();
        auto curtain = engine::findByPath(*doc, "screen_mc");
        ASSERT_NE(curtain, nullptr);
        const auto* before = doc->bgClip();

        doc->setLev(8);
        doc->removefun();
        std::uint64_t most = 0;         // the most rasters one frame made
        std::uint64_t scene = 0;        // rasters made from the frame the level came in until the curtain lifts
        double deepest = curtain->y();  // y grows as the curtain comes down
        bool lifted = false;
        for (int f = 0; f < 90 && !lifted; ++f) {
            rt.advance(rt.frameInterval());
            const auto made = target.renderer().stats().rasterisations;
            target.snapshot();
            const auto now = target.renderer().stats().rasterisations - made;
            if (doc->bgClip() != before) {
                most = std::max(most, now);
                scene += now;
            }
            if (curtain->y() < deepest - 1e-6 && doc->bgClip() != before) {
                lifted = true;
                EXPECT_EQ(now, 0u) << "rasters made in the frame the curtain began to lift in";
                engine::HeadlessTarget fresh(rt.stage());
                auto d = engine::test::comparePictures(target.snapshot(), fresh.snapshot());
                EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << ") " << std::hex << d.got
                                      << " instead of " << d.want;
            }
            deepest = std::max(deepest, curtain->y());
        }
        ASSERT_TRUE(lifted);
        ASSERT_NE(doc->bgClip(), before);
        EXPECT_GT(scene, 10u);   // the new level's drawings were made under the curtain ...
        EXPECT_LT(most, scene);  // ... over several frames
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lullen::game
