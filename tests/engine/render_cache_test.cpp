// The raster cache: unchanged frames cost nothing, moves reuse rasters, content and scale
// changes re-rasterise once, and textures of objects no longer drawn are dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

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

TEST_F(CacheTest, ScaleChangesReuseARasterOfUpToTwiceTheNeededResolution) {
    struct Case {
        double scale;
        std::uint64_t rasterisations;  // in total, after showing this scale
    };
    // Resolutions go in eighth-octave steps; growing past the raster makes a new one, shrinking
    // reuses it until it is more than twice what the new scale needs.
    const Case cases[] = {{1.03, 2}, {1.06, 2}, {0.9, 2}, {0.6, 2}, {0.5, 3}, {2, 4}, {1, 4}, {1.5, 4}, {0.9, 5}};
    for (const auto& c : cases) {
        shape->setScaleX(c.scale);
        shape->setScaleY(c.scale);
        out.renderer().renderIfChanged();
        EXPECT_EQ(stats().rasterisations, c.rasterisations) << "scale " << c.scale;
    }
}

TEST_F(CacheTest, APulseRasterisesOnlyWhileReachingItsLargestScale) {
    auto pulse = [&] {
        for (int f = 0; f < 30; ++f) {
            const double s = 1.1 + 0.1 * std::sin(f * 2 * 3.14159265 / 30);
            shape->setScaleX(s);
            shape->setScaleY(s);
            shape->setY(f % 7);
            ASSERT_TRUE(out.renderer().renderIfChanged());
        }
    };
    pulse();
    const auto firstCycle = stats().rasterisations;
    EXPECT_LE(firstCycle, 3u);
    for (int cycle = 0; cycle < 5; ++cycle) pulse();
    EXPECT_EQ(stats().rasterisations, firstCycle);
}

TEST_F(CacheTest, ASettledScaleGetsARasterOfItsOwnResolutionOnce) {
    shape->setScaleX(1.5);
    out.renderer().renderIfChanged();
    // One of the resolution steps, and one no raster was made for yet (shown in set-up, scale 1
    // could be drawn from the raster made then).
    const double settled = std::exp2(0.25);
    shape->setScaleX(settled);  // drawn from the 1.5 raster for now
    out.renderer().renderIfChanged();
    const auto reused = stats().rasterisations;
    EXPECT_EQ(reused, 2u);
    for (int f = 0; f < 120; ++f) {
        shape->setY(f % 2);  // other changes keep frames coming; the scale stays put
        out.renderer().renderIfChanged();
    }
    EXPECT_EQ(stats().rasterisations, reused + 1);
    // The picture is the one a fresh renderer draws at that scale.
    auto fresh = std::make_shared<Stage>();
    auto twin = std::make_shared<Shape>(box(0xFF0000));
    twin->setY(shape->y());
    twin->setScaleX(settled);
    fresh->addChild(twin);
    HeadlessTarget reference(*fresh, 640, 384);
    reference.snapshot();
    out.snapshot();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(out.pixel(x, y), reference.pixel(x, y)) << x << ", " << y;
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

TEST_F(CacheTest, ObjectsShowingOneDrawingAtOneResolutionShareARaster) {
    std::vector<std::shared_ptr<Shape>> copies;
    for (int i = 0; i < 3; ++i) {
        copies.push_back(std::make_shared<Shape>(shape->drawing()));
        copies.back()->setPosition(100.0 * (i + 1), 50);
        stage->addChild(copies.back());
    }
    ASSERT_TRUE(out.renderer().renderIfChanged());
    EXPECT_EQ(stats().rasterisations, 1u);
    EXPECT_EQ(stats().cacheEntries, 1u);
    copies[0]->setScaleX(2);  // another resolution is a raster of its own
    ASSERT_TRUE(out.renderer().renderIfChanged());
    EXPECT_EQ(stats().rasterisations, 2u);
    out.snapshot();
    // The output is half the stage's size.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out.pixel(50 * (i + 1) + 5, 30) & 0xFFFFFF, 0xFF0000u) << i;
}

TEST_F(CacheTest, AZoomThroughTheStepsKeepsOnlyTheRastersStillShown) {
    auto twin = std::make_shared<Shape>(shape->drawing());  // stays at the first resolution
    twin->setPosition(400, 300);
    stage->addChild(twin);
    ASSERT_TRUE(out.renderer().renderIfChanged());
    EXPECT_EQ(stats().cacheEntries, 1u);
    for (double s : {1.3, 1.7, 2.2, 2.9, 3.8}) {
        shape->setScaleX(s);
        shape->setScaleY(s);
        ASSERT_TRUE(out.renderer().renderIfChanged());
    }
    EXPECT_EQ(stats().rasterisations, 6u);
    EXPECT_EQ(stats().cacheEntries, 2u) << "rasters of the steps passed were kept";
    // The output is half the stage's size, so the twin's raster is 25 x 25 pixels; the zoomed one is
    // the largest made.
    EXPECT_EQ(stats().cacheBytes, 25u * 25 * 4 + stats().largestRasterBytes);
    out.snapshot();
    EXPECT_EQ(out.pixel(200 + 5, 150 + 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(out.pixel(20, 20) & 0xFFFFFF, 0xFF0000u);
}
