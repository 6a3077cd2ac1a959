// Glow filters in the picture: outer glows colour the pixels around a shape, inner glows the
// pixels inside its edge, knockout removes the shape itself; a filtered container glows as one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/render/HeadlessTarget.h"

using namespace lullen::engine;

namespace {

std::shared_ptr<Shape> redSquare(double x, double y) {
    RectDrawing::Style s;
    s.fill = 0xFF0000;
    auto sh = std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, 100, 100}, s));
    sh->setPosition(x, y);
    return sh;
}

GlowFilter blueGlow(bool inner = false, bool knockout = false) {
    GlowFilter g;
    g.color = 0x0000FF;
    g.blurX = g.blurY = 12;
    g.strength = 2;
    g.inner = inner;
    g.knockout = knockout;
    return g;
}

struct Rgb {
    int r, g, b;
};
Rgb rgbAt(HeadlessTarget& out, int x, int y) {
    std::uint32_t p = out.pixel(x, y);
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

struct GlowTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Shape> sq = redSquare(200, 200);  // covers 200..300 on both axes
    HeadlessTarget out{*stage};
    void SetUp() override { stage->addChild(sq); }
};

}  // namespace

TEST_F(GlowTest, OuterGlowColoursThePixelsAroundTheShape) {
    out.snapshot();
    Rgb near0 = rgbAt(out, 196, 250);
    EXPECT_EQ(near0.r, 255);
    EXPECT_EQ(near0.b, 255);

    sq->setFilters({blueGlow()});
    out.snapshot();
    Rgb nearGlow = rgbAt(out, 196, 250);  // 4 units left of the edge
    EXPECT_LT(nearGlow.r, 200);
    EXPECT_LT(nearGlow.g, 200);
    EXPECT_GT(nearGlow.b, 200);
    Rgb far = rgbAt(out, 150, 250);  // beyond the blur
    EXPECT_EQ(far.r, 255);
    EXPECT_EQ(far.g, 255);
    Rgb inside = rgbAt(out, 250, 250);
    EXPECT_GT(inside.r, 250);
    EXPECT_LT(inside.b, 5);

    auto rasters = out.renderer().stats().rasterisations;
    GlowFilter wider = blueGlow();
    wider.blurX = wider.blurY = 40;
    sq->setFilters({wider});
    out.snapshot();
    EXPECT_EQ(out.renderer().stats().rasterisations, rasters + 1);
    EXPECT_LT(rgbAt(out, 185, 250).r, 250);  // reached only by the wider blur
    sq->setFilters({});
    out.snapshot();
    EXPECT_EQ(rgbAt(out, 196, 250).g, 255);
}

TEST_F(GlowTest, InnerGlowTintsInsideTheEdgeOnly) {
    sq->setFilters({blueGlow(true)});
    out.snapshot();
    Rgb edge = rgbAt(out, 202, 250);
    EXPECT_GT(edge.b, 100);
    EXPECT_LT(edge.r, 200);
    Rgb centre = rgbAt(out, 250, 250);
    EXPECT_GT(centre.r, 250);
    EXPECT_LT(centre.b, 5);
    Rgb outside = rgbAt(out, 196, 250);
    EXPECT_EQ(outside.r, 255);
    EXPECT_EQ(outside.g, 255);
}

TEST_F(GlowTest, KnockoutLeavesOnlyTheGlow) {
    sq->setFilters({blueGlow(false, true)});
    out.snapshot();
    Rgb centre = rgbAt(out, 250, 250);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 255);  // the shape is gone: the white stage shows
    Rgb nearGlow = rgbAt(out, 196, 250);
    EXPECT_LT(nearGlow.r, 200);
}

TEST_F(GlowTest, FilteredContainerGlowsAroundItsChildrenAndFollowsTheirChanges) {
    stage->removeChild(sq.get());
    auto group = std::make_shared<Sprite>();
    auto a = redSquare(0, 0), b = redSquare(300, 0);
    group->addChild(a);
    group->addChild(b);
    group->setPosition(200, 200);
    group->setFilters({blueGlow()});
    stage->addChild(group);
    out.snapshot();
    EXPECT_LT(rgbAt(out, 496, 250).r, 200);  // left of b
    EXPECT_EQ(rgbAt(out, 350, 250).g, 255);  // between the children, beyond the blur
    auto raster = out.renderer().stats().rasterisations;

    b->setX(400);  // the group's picture changes: one new raster
    out.snapshot();
    EXPECT_EQ(out.renderer().stats().rasterisations, raster + 1);
    EXPECT_EQ(rgbAt(out, 496, 250).g, 255);
    EXPECT_LT(rgbAt(out, 596, 250).r, 200);

    group->setX(210);  // moving the group reuses its raster
    out.snapshot();
    EXPECT_EQ(out.renderer().stats().rasterisations, raster + 1);
}
