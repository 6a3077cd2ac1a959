// SVG drawings keep their text and a bounded number of parsed documents: a drawing whose document
// was dropped parses it again and paints and hit-tests exactly as before.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParsedSvgCache.h"
#include "engine/render/SvgDrawing.h"

using namespace lullen::engine;

namespace {

// Builds one gradient shape as SVG text that differs only in its first stop colour, paints it
// through cairo, and compares bytes and cache counters around the moment a parsed document is
// dropped. Each test fills the cache by painting drawings in a chosen order, since that order
// decides which document goes next. The cache is one shared object, so the fixture puts its limit
// back afterwards and counts are compared with a value read earlier where they depend on what came
// before.
std::string art(const char* colour) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -10 40 30">)svg"
                       R"svg(<defs><linearGradient id="g"><stop offset="0" stop-color=")svg") +
           colour +
           R"svg("/><stop offset="1" stop-color="#fff" stop-opacity="0.3"/></linearGradient></defs>)svg"
           R"svg(<path d="M-8 -8 C 10 -12 30 0 20 10 S -5 25 -8 -8 z" fill="url(#g)"/></svg>)svg";
}

std::vector<unsigned char> pixels(const SvgDrawing& d) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 120);
    cairo_t* cr = cairo_create(s);
    // The viewBox starts at (-10, -10) and measures 40 by 30, so the shift by 10 and the scale of
    // 4 make it fill the 160 by 120 image.
    cairo_scale(cr, 4, 4);
    cairo_translate(cr, 10, 10);
    d.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The bytes are copied because destroying the surface frees its memory.
    std::vector<unsigned char> out(data, data + cairo_image_surface_get_stride(s) * 120);
    cairo_surface_destroy(s);
    return out;
}

struct ParsedSvg : ::testing::Test {
    ParsedSvgCache& cache = ParsedSvgCache::shared();
    std::size_t oldLimit = cache.limit();
    void TearDown() override { cache.setLimit(oldLimit); }
};

}  // namespace

TEST_F(ParsedSvg, DroppedDocumentRepaintsTheSamePixels) {
    cache.setLimit(2);
    auto red = SvgDrawing::parse(art("#c00"), "red.svg");
    auto green = SvgDrawing::parse(art("#0a0"), "green.svg");
    auto blue = SvgDrawing::parse(art("#00c"), "blue.svg");
    const auto first = pixels(*red);
    EXPECT_NE(first, pixels(*green));
    pixels(*blue);  // red's document is the least recently used and goes
    EXPECT_EQ(cache.size(), 2u);

    // Read after red was dropped, so the next paint must add exactly one parse and the one after
    // it none.
    const std::size_t parses = cache.parses();
    EXPECT_EQ(pixels(*red), first);
    EXPECT_EQ(cache.parses(), parses + 1) << "red's document was kept beyond the limit";
    EXPECT_EQ(pixels(*red), first);
    EXPECT_EQ(cache.parses(), parses + 1) << "a kept document was parsed again";
}

TEST_F(ParsedSvg, HitTestsAfterTheDocumentWasDropped) {
    cache.setLimit(1);
    auto shape = SvgDrawing::parse(art("#c00"), "shape.svg");
    auto other = SvgDrawing::parse(art("#0a0"), "other.svg");
    pixels(*shape);
    // With room for one document, this paint pushes out the one `shape` had.
    pixels(*other);
    EXPECT_TRUE(shape->contains({10, 2}));
    // Inside the viewBox, which ends at (30, 20), but outside the path.
    EXPECT_FALSE(shape->contains({28, 18}));
}

TEST_F(ParsedSvg, DrawingGoneTakesItsDocument) {
    const std::size_t before = cache.size();
    {
        auto d = SvgDrawing::parse(art("#c00"), "brief.svg");
        pixels(*d);
        EXPECT_EQ(cache.size(), before + 1);
    }
    EXPECT_EQ(cache.size(), before);
}
