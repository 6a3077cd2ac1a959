// Drawings made while hidden (under an opaque curtain, or off the output) get their first rasters
// ahead, a frame's share at a time, and none is drawn till it shows: once the curtain lifts, the
// first frame rasterises nothing and the picture is the one a fresh renderer draws at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/render/HeadlessTarget.h"
#include "picture_compare.h"

using namespace lullen::engine;

namespace {

std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb, double radius = 0) {
    RectDrawing::Style s;
    s.fill = rgb;
    s.radius = radius;
    auto shape = std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, w, h}, s));
    shape->setPosition(x, y);
    return shape;
}

// A background and an opaque curtain over all of the output but a strip at its right edge, drawn
// once; one pixel per stage unit.
struct AheadTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Shape> background = rect(0, 0, 1280, 768, 0xFFEECC);
    std::shared_ptr<Shape> curtain = rect(0, 0, 1270, 768, 0xDD5588);
    HeadlessTarget target{*stage};

    void SetUp() override {
        stage->addChild(background);
        stage->addChild(curtain);
        target.snapshot();
    }
    const Renderer::Stats& stats() { return target.renderer().stats(); }
    // A scene of rounded tiles (each its own drawing) put under the curtain.
    std::vector<std::shared_ptr<Shape>> sceneUnderTheCurtain(int count, double side) {
        std::vector<std::shared_ptr<Shape>> tiles;
        for (int i = 0; i < count; ++i) {
            auto t = rect(20 + (i % 4) * 310, 20 + (i / 4) * 370, side, side, 0x224488 + i * 0x101010, 30);
            stage->addChildAt(t, 1 + i);
            tiles.push_back(t);
        }
        return tiles;
    }
};

}  // namespace

TEST_F(AheadTest, ASceneMadeUnderTheCurtainIsReadyWhenItLifts) {
    const auto tiles = sceneUnderTheCurtain(8, 300);  // 720,000 raster pixels, more than one frame makes
    const std::uint64_t before = stats().rasterisations;

    target.renderer().renderIfChanged();
    const std::uint64_t firstFrame = stats().rasterisations - before;
    EXPECT_GT(firstFrame, 0u);
    EXPECT_LT(firstFrame, tiles.size());  // spread over frames
    EXPECT_EQ(stats().aheadRasterisations, firstFrame);

    // The rest come in the next frames, though the stage does not change.
    for (int frame = 0; frame < 8 && stats().rasterisations - before < tiles.size(); ++frame)
        target.renderer().renderIfChanged();
    EXPECT_EQ(stats().rasterisations - before, tiles.size());
    EXPECT_EQ(stats().aheadRasterisations, tiles.size());

    curtain->setY(-768);  // lifted off the output at once
    const std::uint64_t ready = stats().rasterisations;
    ASSERT_TRUE(target.renderer().renderIfChanged());
    EXPECT_EQ(stats().rasterisations, ready);

    HeadlessTarget fresh{*stage};
    auto d = test::comparePictures(target.snapshot(), fresh.snapshot());
    EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << ") " << std::hex << d.got << " instead of "
                          << d.want;
}

TEST_F(AheadTest, WhatShowsIsDrawnInItsFrame) {
    struct Case {
        const char* what;
        double x, y;
        bool ahead;  // hidden, so made ahead and not drawn yet
    };
    const Case cases[] = {
        {"wholly under the curtain", 400, 300, true},
        {"off the output", 1400, 300, true},
        {"reaching past the curtain's edge", 1200, 300, false},
    };
    for (const auto& c : cases) {
        auto tile = rect(c.x, c.y, 100, 100, 0x3366CC, 20);
        stage->addChildAt(tile, 1);
        const auto made = stats().rasterisations, ahead = stats().aheadRasterisations;
        target.renderer().renderIfChanged();
        EXPECT_EQ(stats().rasterisations - made, 1u) << c.what;
        EXPECT_EQ(stats().aheadRasterisations - ahead, c.ahead ? 1u : 0u) << c.what;
        HeadlessTarget fresh{*stage};
        EXPECT_EQ(test::comparePictures(target.snapshot(), fresh.snapshot()).count, 0) << c.what;
        stage->removeChild(tile.get());
    }
}
