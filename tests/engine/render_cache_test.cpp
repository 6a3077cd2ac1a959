// The raster cache: unchanged frames cost nothing, moves reuse rasters, content and scale
// changes re-rasterise once, and textures of objects no longer drawn are dropped.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/render/HeadlessTarget.h"

using namespace lullen::engine;

namespace {

std::shared_ptr<const Drawing> box(std::uint32_t fill, double w = 50) {
    RectDrawing::Style s;
    s.fill = fill;
    return std::make_shared<RectDrawing>(Rect{0, 0, w, w}, s);
}

struct CacheTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Shape> shape = std::make_shared<Shape>(box(0xFF0000));
    HeadlessTarget out{*stage, 640, 384};
    void SetUp() override {
        stage->addChild(shape);
        ASSERT_TRUE(out.renderer().renderIfChanged());
    }
    const Renderer::Stats& stats() { return out.renderer().stats(); }
};

}  // namespace

TEST_F(CacheTest, UnchangedFrameDrawsNothingAndRasterisesNothing) {
    auto before = stats();
    EXPECT_EQ(before.rasterisations, 1u);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(out.renderer().renderIfChanged());
    EXPECT_EQ(stats().framesDrawn, before.framesDrawn);
    EXPECT_EQ(stats().rasterisations, before.rasterisations);
}

TEST_F(CacheTest, MovesAndOpacityRedrawWithoutRasterising) {
    shape->setPosition(300, 200);
    EXPECT_TRUE(out.renderer().renderIfChanged());
    shape->setAlpha(0.5);
    shape->setRotation(30);
    EXPECT_TRUE(out.renderer().renderIfChanged());
    EXPECT_EQ(stats().framesDrawn, 3u);
    EXPECT_EQ(stats().rasterisations, 1u);
}

TEST_F(CacheTest, ContentChangeRasterisesOnce) {
    shape->setDrawing(box(0x0000FF));
    EXPECT_TRUE(out.renderer().renderIfChanged());
    EXPECT_EQ(stats().rasterisations, 2u);
    shape->setX(10);
    EXPECT_TRUE(out.renderer().renderIfChanged());
    EXPECT_EQ(stats().rasterisations, 2u);
    out.snapshot();
    EXPECT_EQ(out.pixel(10, 10) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(CacheTest, ScaleChangesRasteriseOnlyWhenTheQuantisedScaleChanges) {
    shape->setScaleX(1.03);  // the next resolution step (an eighth of an octave up)
    out.renderer().renderIfChanged();
    EXPECT_EQ(stats().rasterisations, 2u);
    shape->setScaleX(1.06);  // still within that step
    out.renderer().renderIfChanged();
    EXPECT_EQ(stats().rasterisations, 2u);
    shape->setScaleX(2);
    out.renderer().renderIfChanged();
    EXPECT_EQ(stats().rasterisations, 3u);
    shape->setScaleX(1);
    out.renderer().renderIfChanged();
    EXPECT_EQ(stats().rasterisations, 4u);
}

TEST_F(CacheTest, OutputResizeRedrawsAtTheNewScale) {
    out.resize(1280, 768);
    EXPECT_TRUE(out.renderer().renderIfChanged());
    EXPECT_FALSE(out.renderer().renderIfChanged());
}

TEST_F(CacheTest, TexturesOfObjectsNotDrawnAreDropped) {
    out.renderer().setEvictAfterFrames(3);
    auto other = std::make_shared<Shape>(box(0x00FF00));
    stage->addChild(other);
    out.renderer().renderIfChanged();
    EXPECT_EQ(stats().cacheEntries, 2u);
    std::size_t bytesWithBoth = stats().cacheBytes;
    stage->removeChild(other.get());
    for (int i = 0; i < 5; ++i) {
        shape->setX(i);
        out.renderer().renderIfChanged();
    }
    EXPECT_EQ(stats().cacheEntries, 1u);
    EXPECT_LT(stats().cacheBytes, bytesWithBoth);
}
