// The headless picture: colours where objects are placed, the stretch to the output size,
// opacity and colour multipliers, and PNG output.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <memory>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/render/HeadlessTarget.h"

using namespace lullen::engine;

namespace {

// The rectangle is in the drawing's own coordinates. The tests keep it at the origin and place the
// shape with setPosition, so the object's transform is what gets tested.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t fill) {
    RectDrawing::Style s;
    s.fill = fill;
    return std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{x, y, w, h}, s));
}

// Red, green and blue channels of a pixel.
struct Rgb {
    int r, g, b;
};
// The top byte is dropped, so only colour is compared. Red sits in bits 16 to 23, which also fits
// the Cairo pixels read back in the PNG test.
Rgb rgb(std::uint32_t p) { return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }

// The tolerance absorbs rounding: half of 255 is 127.5, which may come out as 127 or 128.
void expectNear(Rgb got, Rgb want, int tol = 3) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}

}  // namespace

TEST(HeadlessRender, RectAppearsWherePlacedOnWhite) {
    auto stagePtr = std::make_shared<Stage>();
    Stage& stage = *stagePtr;
    auto s = rect(0, 0, 200, 100, 0xFF0000);
    s->setPosition(100, 50);
    stage.addChild(s);
    HeadlessTarget out(stage);
    out.snapshot();
    // The shape covers x 100 to 300 and y 50 to 150, so the samples lie just inside and just
    // outside its edges.
    expectNear(rgb(out.pixel(110, 60)), {255, 0, 0});
    expectNear(rgb(out.pixel(299, 149)), {255, 0, 0});
    expectNear(rgb(out.pixel(301, 60)), {255, 255, 255});
    expectNear(rgb(out.pixel(110, 151)), {255, 255, 255});
    expectNear(rgb(out.pixel(99, 60)), {255, 255, 255});
}

TEST(HeadlessRender, StageIsStretchedWithoutKeepingProportions) {
    struct Case {
        int w, h;
    };
    // The first size halves both axes, the second only the height, and the third widens x by 1.5,
    // so a stretch that kept proportions would miss the samples in the last two.
    for (Case c : {Case{640, 384}, Case{1280, 384}, Case{1920, 768}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto stagePtr = std::make_shared<Stage>();
        Stage& stage = *stagePtr;
        auto s = rect(0, 0, 200, 100, 0xFF0000);
        s->setPosition(400, 300);
        stage.addChild(s);
        HeadlessTarget out(stage, c.w, c.h);
        out.snapshot();
        const double kx = c.w / 1280.0, ky = c.h / 768.0;
        // Takes stage units and truncates to an output pixel: at 1280x384, (405, 305) becomes
        // (405, 152), inside a top edge at 150. Samples stay at least 5 units from an edge, which
        // leaves about two pixels even at half size.
        auto at = [&](double sx, double sy) { return rgb(out.pixel(int(sx * kx), int(sy * ky))); };
        expectNear(at(405, 305), {255, 0, 0});
        expectNear(at(595, 395), {255, 0, 0});
        expectNear(at(395, 350), {255, 255, 255});
        expectNear(at(610, 350), {255, 255, 255});
        expectNear(at(500, 295), {255, 255, 255});
        expectNear(at(500, 410), {255, 255, 255});
    }
}

TEST(HeadlessRender, OpacityAndColourMultipliersCarryDownTheTree) {
    auto stagePtr = std::make_shared<Stage>();
    Stage& stage = *stagePtr;
    auto parent = std::make_shared<Sprite>();
    // Set on the parent only, so the child must inherit it: red at half opacity over white gives
    // 0.5 * 255, about 128, in green and blue.
    parent->setAlpha(0.5);
    auto s = rect(0, 0, 100, 100, 0xFF0000);
    parent->addChild(s);
    stage.addChild(parent);
    auto tinted = rect(0, 0, 100, 100, 0xFFFFFF);
    tinted->setPosition(200, 0);
    ColorTransform ct;
    ct.greenMultiplier = 0;
    ct.blueMultiplier = 0.5;
    tinted->setColorTransform(ct);
    stage.addChild(tinted);
    // Black would show clearly on the white stage if the hidden shape were drawn.
    auto hidden = rect(0, 0, 100, 100, 0x000000);
    hidden->setPosition(400, 0);
    hidden->setVisible(false);
    stage.addChild(hidden);

    auto offset = rect(0, 0, 100, 100, 0x000000);  // offsets are baked into the raster
    offset->setPosition(600, 0);
    ColorTransform red;
    // Multiplying black leaves it black, so red here can come only from the offset.
    red.redOffset = 255;
    offset->setColorTransform(red);
    stage.addChild(offset);

    HeadlessTarget out(stage);
    out.snapshot();
    expectNear(rgb(out.pixel(650, 50)), {255, 0, 0});
    expectNear(rgb(out.pixel(50, 50)), {255, 128, 128});
    expectNear(rgb(out.pixel(250, 50)), {255, 0, 128});
    expectNear(rgb(out.pixel(450, 50)), {255, 255, 255});
}

TEST(HeadlessRender, RotatedObjectsAreDrawnAsTransformedQuads) {
    auto stagePtr = std::make_shared<Stage>();
    Stage& stage = *stagePtr;
    auto s = rect(0, 0, 200, 20, 0x0000FF);
    s->setPosition(600, 200);
    s->setRotation(90);  // now covers x 580..600, y 200..400
    stage.addChild(s);
    HeadlessTarget out(stage);
    out.snapshot();
    // Without the turn the bar would cover x 600 to 800 and y 200 to 220, so the first point would
    // be white and the second blue.
    expectNear(rgb(out.pixel(590, 300)), {0, 0, 255});
    expectNear(rgb(out.pixel(650, 210)), {255, 255, 255});
}

TEST(HeadlessRender, SavesThePictureAsPng) {
    auto stagePtr = std::make_shared<Stage>();
    Stage& stage = *stagePtr;
    auto s = rect(0, 0, 100, 100, 0x00FF00);
    stage.addChild(s);
    HeadlessTarget out(stage, 320, 192);
    // The process id keeps test processes running at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("render_headless_" + std::to_string(::getpid()) + ".png");
    // No snapshot is taken first, so saving has to produce the picture itself.
    ASSERT_TRUE(out.savePng(path.string()));
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.string().c_str());
    // Cairo reports a failed load through the surface's status, not a null pointer, so this comes
    // before any pixel is read.
    ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(img), 320);
    EXPECT_EQ(cairo_image_surface_get_height(img), 192);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(img));
    // Cairo gives the stride in bytes; dividing by 4 makes it an index step for 32-bit pixels.
    int stride = cairo_image_surface_get_stride(img) / 4;
    // At a quarter of the stage size the square covers 25 x 25 pixels, so (5, 5) is inside and
    // (200, 100) outside.
    expectNear(rgb(px[5 * stride + 5]), {0, 255, 0});
    expectNear(rgb(px[100 * stride + 200]), {255, 255, 255});
    cairo_surface_destroy(img);
    std::filesystem::remove(path);
    // A path whose directory does not exist must be reported as false.
    EXPECT_FALSE(out.savePng("/nonexistent-dir/x.png"));
}
