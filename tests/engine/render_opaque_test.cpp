// Opaque rasters are copied without blending, and a redrawn region under an opaque copy starts at
// that copy: the pictures stay those of a full redraw, drawings with see-through parts still
// blend, and a copy that is fading or does not cover the region hides nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/render/HeadlessTarget.h"
#include "picture_compare.h"

using namespace lullen::engine;

namespace {

std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb, double radius = 0,
                            double fillAlpha = 1) {
    RectDrawing::Style s;
    s.fill = rgb;
    s.radius = radius;
    s.fillAlpha = fillAlpha;
    auto shape = std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, w, h}, s));
    shape->setPosition(x, y);
    return shape;
}

constexpr std::uint32_t kRed = 0xCC2222, kGreen = 0x22AA44;

// A stage-filling opaque background, an opaque card on it, a rounded (partly see-through) tile and a
// half-transparent marker that moves about; the output has one pixel per stage unit.
struct OpaqueTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Shape> background = rect(0, 0, 1280, 768, kRed);
    std::shared_ptr<Shape> card = rect(100, 100, 300, 300, kGreen);
    std::shared_ptr<Shape> tile = rect(600, 100, 200, 200, 0x2244CC, 40);
    std::shared_ptr<Shape> marker = rect(200, 200, 40, 40, 0xFFFFFF, 0, 0.5);
    HeadlessTarget partial{*stage}, full{*stage};

    void SetUp() override {
        full.renderer().setPartialRedraw(false);
        for (auto& s : {background, card, tile, marker}) stage->addChild(s);
        expectSameAsFullRedraw("first picture");
    }
    void expectSameAsFullRedraw(const std::string& step) {
        auto d = test::comparePictures(partial.snapshot(), full.snapshot());
        EXPECT_EQ(d.count, 0) << step << ": first at (" << d.x << ", " << d.y << ") " << std::hex << d.got
                              << " instead of " << d.want;
    }
    std::uint32_t at(int x, int y) { return partial.pixel(x, y) & 0xFFFFFF; }
};

}  // namespace

TEST_F(OpaqueTest, RegionsUnderAnOpaqueCopyMatchAFullRedraw) {
    struct Step {
        const char* what;
        std::function<void(OpaqueTest&)> change;
    };
    const Step steps[] = {
        {"marker moves within the card", [](OpaqueTest& t) { t.marker->setPosition(220, 230); }},
        {"marker leaves the card", [](OpaqueTest& t) { t.marker->setPosition(380, 380); }},
        {"marker crosses the tile's rounded corner", [](OpaqueTest& t) { t.marker->setPosition(590, 90); }},
        {"card fades", [](OpaqueTest& t) { t.card->setAlpha(0.5); }},
        {"marker moves within the faded card", [](OpaqueTest& t) { t.marker->setPosition(200, 150); }},
        {"card comes back and the marker goes under it",
         [](OpaqueTest& t) {
             t.card->setAlpha(1);
             t.stage->setChildIndex(t.marker.get(), 1);
             t.marker->setPosition(150, 160);
         }},
        {"tile slides onto the card", [](OpaqueTest& t) { t.tile->setPosition(300, 250); }},
    };
    for (const auto& step : steps) {
        step.change(*this);
        expectSameAsFullRedraw(step.what);
    }
}

TEST_F(OpaqueTest, OnlyTheCopyOnTopAndWhatLiesOverItAreDrawn) {
    marker->setPosition(220, 230);  // the redrawn region lies inside the card
    ASSERT_TRUE(partial.renderer().renderIfChanged());
    EXPECT_EQ(partial.renderer().stats().quadsLastFrame, 2u);  // the card and the marker
    EXPECT_EQ(at(250, 280), kGreen);
    const std::uint32_t marked = at(230, 240);
    EXPECT_NE(marked, kGreen);
    EXPECT_NE(marked, 0xFFFFFFu);
    card->setAlpha(0.5);
    marker->setPosition(221, 230);
    ASSERT_TRUE(partial.renderer().renderIfChanged());
    EXPECT_GT(partial.renderer().stats().quadsLastFrame, 2u);  // a fading card hides nothing
    EXPECT_NE(at(250, 280), kGreen);
}

TEST_F(OpaqueTest, SeeThroughPartsStillShowWhatLiesUnder) {
    tile->setX(610);
    ASSERT_TRUE(partial.renderer().renderIfChanged());
    // Just inside the tile's bounds, outside its rounded corner: the background.
    EXPECT_EQ(at(611, 101), kRed);
    EXPECT_EQ(at(700, 200), 0x2244CCu);
    expectSameAsFullRedraw("tile moved");
}
