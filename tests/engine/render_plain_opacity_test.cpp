// Art whose shapes carry their paint's own opacity instead of a group opacity paints as the
// original did: a few files of the tree against copies of them from before the change.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/SvgDrawing.h"

using namespace lullen::engine;

namespace {

std::string text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The drawing painted at `scale` over its own box, premultiplied ARGB.
cairo_surface_t* paint(const SvgDrawing& d, double scale) {
    const Rect box = d.bounds();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(box.width * scale)),
                                                    int(std::ceil(box.height * scale)));
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -box.x, -box.y);
    d.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// The largest difference of any channel of any pixel.
int largestDifference(cairo_surface_t* a, cairo_surface_t* b) {
    const int stride = cairo_image_surface_get_stride(a), h = cairo_image_surface_get_height(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    int worst = 0;
    for (int i = 0; i < stride * h; ++i) worst = std::max(worst, std::abs(pa[i] - pb[i]));
    return worst;
}

}  // namespace

TEST(PlainOpacity, ConvertedArtPaintsAsTheOriginal) {
    const std::string fixtures = std::string(LULLEN_SOURCE_DIR) + "/tests/engine/fixtures/plain_opacity/";
    const std::string art = std::string(LULLEN_SOURCE_DIR) + "/assets/art/";
    // Fills, a stroke without a fill, and straight strokes whose default fill covers nothing.
    for (const char* name : {"level1/belly_glow.svg", "level5/napkin.svg", "shell/sound_on.svg"}) {
        SCOPED_TRACE(name);
        std::string fixture = name;
        std::replace(fixture.begin(), fixture.end(), '/', '_');
        const std::string before = text(fixtures + fixture), after = text(art + name);
        ASSERT_NE(before.find(" opacity="), std::string::npos) << "the copy should be the original";
        ASSERT_EQ(after.find(" opacity="), std::string::npos) << "the tree's file should be converted";
        auto original = SvgDrawing::parse(before, fixture);
        auto converted = SvgDrawing::parse(after, name);
        for (double scale : {1.0, 3.0}) {
            cairo_surface_t* a = paint(*original, scale);
            cairo_surface_t* b = paint(*converted, scale);
            EXPECT_LE(largestDifference(a, b), 2) << "at scale " << scale;
            cairo_surface_destroy(a);
            cairo_surface_destroy(b);
        }
    }
}
