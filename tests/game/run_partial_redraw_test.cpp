// The game's own scenes, played for a while with the pointer moving and a press, look the same
// pixel for pixel whether each frame redraws only what changed or everything.
#include <gtest/gtest.h>

#include <cmath>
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

// Level 8 played to its final screen, which then rests: its confetti bobs and fades and the baby rocks,
// every frame. Each frame is a full redraw's picture and redraws only around those, not the picture.
class FinalScreenRedrawTest : public PartialRedrawTest {
protected:
    engine::Point centreOf(const std::string& path) {
        auto* main = dynamic_cast<Mainclass*>(app_->document());
        auto* level = main ? main->bgClip() : nullptr;
        auto o = level ? engine::findByPath(*level, path) : nullptr;
        if (!o) {
            ADD_FAILURE() << "no " << path << " on the level";
            return {};
        }
        const auto b = o->getBounds(&app_->runtime().stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tap(const std::string& path) {
        const auto p = centreOf(path);
        auto& stage = app_->runtime().stage();
        stage.pointerMove(p.x, p.y);
        stage.pointerDown(p.x, p.y);
        app_->runtime().advance(app_->runtime().frameInterval());
        stage.pointerUp(p.x, p.y);
        app_->runtime().advance(app_->runtime().frameInterval());
    }
    void drag(const std::string& from, const std::string& to) {
        const auto a = centreOf(from), b = centreOf(to);
        auto& stage = app_->runtime().stage();
        stage.pointerMove(a.x, a.y);
        stage.pointerDown(a.x, a.y);
        for (int i = 1; i <= 10; ++i) {
            app_->runtime().advance(app_->runtime().frameInterval());
            stage.pointerMove(a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10);
        }
        stage.pointerUp(b.x, b.y);
        app_->runtime().advance(app_->runtime().frameInterval());
    }
};

TEST_P(FinalScreenRedrawTest, AtRestEveryFrameMatchesAFullRedrawAndRedrawsLittle) {
    auto& rt = app_->runtime();
    rt.advance(2500);  // the level has come and slid its category panel in
    tap("panel.pann.c1");
    rt.advance(1100);
    drag("panel1.pann.c2", "mom");
    rt.advance(1100);
    tap("done_btn");
    rt.advance(2100);
    auto* level = dynamic_cast<Mainclass*>(app_->document())->bgClip();
    auto party = engine::findByPath(*level, "party_mc");
    ASSERT_TRUE(party && party->visible()) << "the final screen did not come";
    rt.advance(1000);  // its controls and the promotion banner have settled

    engine::HeadlessTarget partial(rt.stage()), full(rt.stage());
    full.renderer().setPartialRedraw(false);
    partial.snapshot();
    full.snapshot();
    const double outputPixels = 1280.0 * 768.0;
    double most = 0;
    for (int f = 0; f < 60; ++f) {
        rt.advance(rt.frameInterval());
        const auto whole = partial.renderer().stats().fullRedraws;
        auto d = engine::test::comparePictures(partial.snapshot(), full.snapshot());
        ASSERT_EQ(d.count, 0) << "frame " << f << ": first at (" << d.x << ", " << d.y << ") " << std::hex << d.got
                              << " instead of " << d.want;
        EXPECT_EQ(partial.renderer().stats().fullRedraws, whole) << "frame " << f;
        most = std::max(most, partial.renderer().stats().pixelsLastFrame / outputPixels);
    }
    // The confetti's pieces and the rocking baby: a few percent of the picture at most.
    EXPECT_GT(most, 0.005);
    EXPECT_LT(most, 0.08);
}

INSTANTIATE_TEST_SUITE_P(Final, FinalScreenRedrawTest, ::testing::Values(8),
                         [](const auto&) { return std::string("level8"); });

INSTANTIATE_TEST_SUITE_P(Scenes, PartialRedrawTest, ::testing::Values(0, 1, 2, 3, 4, 5, 6, 11, 12, 7, 8),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace lullen::game
