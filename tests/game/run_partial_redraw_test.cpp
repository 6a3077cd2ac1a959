// The game's own scenes, played for a while with the pointer moving and a press, look the same
// pixel for pixel whether each frame redraws only what changed or everything.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine_support.h"
#include "engine/picture_compare.h"
#include "engine/render/HeadlessTarget.h"
#include "game/run/GameApp.h"

namespace lullen::game {
namespace {

class PartialRedrawTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("lullen-redraw-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        std::filesystem::create_directories(dir_);
        Options o;
        o.dataDir = (dir_ / "data").string();
        o.documentsDir = (dir_ / "docs").string();
        o.homeDir = dir_.string();
        o.consentBase = "http://127.0.0.1:9/";  // nothing listens: the consent defaults apply
        o.startLevel = GetParam();
        app_ = std::make_unique<GameApp>(o, std::make_unique<engine::ManualClock>());
    }
    void TearDown() override {
        app_.reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::unique_ptr<GameApp> app_;
};

TEST_P(PartialRedrawTest, EveryFrameMatchesAFullRedraw) {
    auto& rt = app_->runtime();
    engine::HeadlessTarget partial(rt.stage()), full(rt.stage());
    full.renderer().setPartialRedraw(false);
    rt.advance(1500);
    int partialFrames = 0;
    for (int f = 0; f < 90; ++f) {
        const double x = 640 + 420 * std::sin(f * 0.11), y = 384 + 250 * std::cos(f * 0.07);
        rt.stage().pointerMove(x, y);
        if (f == 45) rt.stage().pointerDown(x, y);
        if (f == 47) rt.stage().pointerUp(x, y);
        rt.advance(rt.frameInterval());
        const auto before = partial.renderer().stats().fullRedraws;
        auto d = engine::test::comparePictures(partial.snapshot(), full.snapshot());
        ASSERT_EQ(d.count, 0) << "frame " << f << ": first at (" << d.x << ", " << d.y << ") " << std::hex << d.got
                              << " instead of " << d.want;
        if (partial.renderer().stats().fullRedraws == before) ++partialFrames;
    }
    // Most frames change little and were drawn in part.
    EXPECT_GT(partialFrames, 45);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PartialRedrawTest, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 11, 12, 7, 8),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace lullen::game
