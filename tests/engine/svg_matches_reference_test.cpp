// The game's SVG renderer draws every art file as the reference renderer (librsvg, linked into this
// test only) does, at the scales the game shows art at; and small drawings that use what the art
// does not (every path command, other transforms and colour forms) draw the same too.
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SvgDrawing.h"

using namespace lullen::engine;
namespace fs = std::filesystem;

namespace {

// At anti-aliased edges the two renderers may round a channel differently (premultiplied, 0..255).
constexpr int kEdgeTolerance = 2;
// Cairo draws a curve as lines within a tenth of a pixel of it (its tolerance), and which lines it
// picks depends on the last bits of the transform, which the reference composes its own way. So a
// few edge pixels of a curved outline may differ by up to a tenth of a pixel's coverage (26 of 255);
// a shape drawn wrong differs in far more pixels, or by more.
constexpr long kFlatteningPixels = 16;
constexpr int kFlatteningWorst = 26;

// Whether the pictures agree: every pixel within the edge tolerance but a few, by a curve's flattening.
bool agree(long pixels, int worst) { return pixels == 0 || (pixels <= kFlatteningPixels && worst <= kFlatteningWorst); }

std::string text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The pixels a raster of the drawing covers at `scale` with its origin moved by (dx, dy) pixels, as the
// renderer lays out an object's raster: the drawing's (0, 0) sits on a pixel corner (plus the move).
struct Area {
    int x0, y0, w, h;
};
Area areaFor(const Rect& box, double scale, double dx, double dy) {
    int x0 = int(std::floor(box.x * scale + dx)), y0 = int(std::floor(box.y * scale + dy));
    int x1 = int(std::ceil(box.right() * scale + dx)), y1 = int(std::ceil(box.bottom() * scale + dy));
    return {x0, y0, x1 - x0, y1 - y0};
}

cairo_surface_t* surfaceFor(const Rect& box, double scale, double dx, double dy) {
    Area a = areaFor(box, scale, dx, dy);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.w, a.h);
    cairo_surface_set_device_offset(s, -a.x0, -a.y0);
    return s;
}

// Both painters see the same context: `scale` pixels per unit, the origin at pixel (dx, dy).
cairo_t* contextFor(cairo_surface_t* s, double scale, double dx, double dy) {
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, scale, scale);
    return cr;
}

cairo_surface_t* paintReference(const std::string& svg, const Rect& box, double scale, double dx, double dy) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (!h) {
        ADD_FAILURE() << "the reference cannot read it: " << (err ? err->message : "?");
        if (err) g_error_free(err);
        return nullptr;
    }
    cairo_surface_t* s = surfaceFor(box, scale, dx, dy);
    cairo_t* cr = contextFor(s, scale, dx, dy);
    RsvgRectangle viewport{box.x, box.y, box.width, box.height};
    rsvg_handle_render_document(h, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_set_device_offset(s, 0, 0);
    cairo_surface_flush(s);
    g_object_unref(h);
    return s;
}

cairo_surface_t* paintOurs(const SvgDrawing& d, double scale, double dx, double dy) {
    cairo_surface_t* s = surfaceFor(d.bounds(), scale, dx, dy);
    cairo_t* cr = contextFor(s, scale, dx, dy);
    d.paint(cr);
    cairo_destroy(cr);
    cairo_surface_set_device_offset(s, 0, 0);
    cairo_surface_flush(s);
    return s;
}

struct Difference {
    long pixels = 0;  // off by more than the tolerance in some channel
    int worst = 0;    // the largest channel difference
    int x = -1, y = -1;
};

Difference compare(cairo_surface_t* a, cairo_surface_t* b) {
    Difference d;
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int off = 0;
            for (int c = 0; c < 4; ++c) {
                int i = y * stride + x * 4 + c;
                off = std::max(off, std::abs(pa[i] - pb[i]));
            }
            if (off > d.worst) d.worst = off;
            if (off > kEdgeTolerance && d.pixels++ == 0) d.x = x, d.y = y;
        }
    return d;
}

// Compares one drawing painted both ways; with LULLEN_SVG_DIFF_DIR set, failing pictures are written
// there as PNGs to look at side by side.
Difference check(const std::string& svg, const std::string& name, double scale, double dx = 0, double dy = 0) {
    auto ours = SvgDrawing::parse(svg, name);
    cairo_surface_t* want = paintReference(svg, ours->bounds(), scale, dx, dy);
    if (!want) return {1, 255};
    cairo_surface_t* got = paintOurs(*ours, scale, dx, dy);
    Difference d = compare(got, want);
    if (const char* dir = std::getenv("LULLEN_SVG_DIFF_DIR"); dir && (d.pixels || std::getenv("LULLEN_SVG_DIFF_ALL"))) {
        std::string stem = std::string(dir) + "/" + fs::path(name).parent_path().filename().string() + "_" +
                           fs::path(name).stem().string() + "_" + std::to_string(int(scale * 10));
        cairo_surface_write_to_png(got, (stem + "_ours.png").c_str());
        cairo_surface_write_to_png(want, (stem + "_reference.png").c_str());
    }
    cairo_surface_destroy(got);
    cairo_surface_destroy(want);
    return d;
}

std::vector<fs::path> artFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(LULLEN_SOURCE_DIR) / "assets" / "art"))
        if (e.path().extension() == ".svg") files.push_back(e.path());
    files.push_back(fs::path(LULLEN_SOURCE_DIR) / "share" / "lullen.svg");
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Natural size, the scenes' zoom (2x) and a tap's zoom (2.7x), the box's corner on a pixel corner.
TEST(SvgMatchesReference, EveryArtFileAtTheGamesScales) {
    const auto files = artFiles();
    ASSERT_GT(files.size(), 400u);
    int flattened = 0;
    for (const auto& f : files) {
        const std::string svg = text(f);
        const Rect box = SvgDrawing::parse(svg, f.string())->bounds();
        for (double scale : {1.0, 2.0, 2.7}) {
            // Moves the origin so the box's corner lands on a whole pixel.
            double dx = std::ceil(box.x * scale) - box.x * scale, dy = std::ceil(box.y * scale) - box.y * scale;
            Difference d = check(svg, f.string(), scale, dx, dy);
            flattened += d.pixels > 0;
            EXPECT_TRUE(agree(d.pixels, d.worst))
                << d.pixels << " pixels of " << f.string() << " at " << scale << "x: first at pixel " << d.x << ","
                << d.y << ", worst channel off by " << d.worst;
        }
    }
    std::printf("pictures with a few pixels off by a curve's flattening: %d of %zu\n", flattened, files.size() * 3);
}

// As the renderer lays rasters out (the drawing's origin on a pixel corner, so the box's corner on a
// fraction of a pixel), and a quarter and a half pixel off that, as a child drawn inside its parent's
// raster may be. Two things are left out, both the reference's own:
// - it composites a group (an `opacity` or a `mask`) on whole pixels, so under a fractional offset the
//   group lands up to half a pixel from where its shapes are (GroupsOffThePixelGrid shows this), and
//   the few files with one are compared only on the pixel grid above;
// - a curve's flattening, as above.
TEST(SvgMatchesReference, EveryArtFileOffThePixelGrid) {
    for (const auto& f : artFiles()) {
        const std::string svg = text(f);
        if (svg.find(" mask=") != std::string::npos || svg.find(" opacity=") != std::string::npos) continue;
        struct Placement {
            double scale, dx, dy;
        };
        for (Placement p :
             {Placement{1, 0.25, 0.5}, Placement{2, 0, 0}, Placement{2.7, 0, 0}, Placement{2.7, 0.5, 0.25}}) {
            Difference d = check(svg, f.string(), p.scale, p.dx, p.dy);
            EXPECT_TRUE(agree(d.pixels, d.worst))
                << f.string() << " at " << p.scale << "x, origin at " << p.dx << "," << p.dy << ": " << d.pixels
                << " pixels off, first at " << d.x << "," << d.y << ", worst channel off by " << d.worst;
        }
    }
}

// The reference draws a shape with a group opacity half a pixel away from the same shape with its
// paint's own opacity, when off the pixel grid; ours draws both in the same place.
TEST(SvgMatchesReference, GroupsOffThePixelGrid) {
    const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 30">)";
    const std::string grouped =
        head + R"(<ellipse cx="15" cy="15" rx="10" ry="6" fill="#ff0000" opacity="0.5"/></svg>)";
    const std::string plain =
        head + R"(<ellipse cx="15" cy="15" rx="10" ry="6" fill="#ff0000" fill-opacity="0.5"/></svg>)";
    const Rect box{0, 0, 30, 30};
    cairo_surface_t* refGrouped = paintReference(grouped, box, 1, 0.25, 0.5);
    cairo_surface_t* refPlain = paintReference(plain, box, 1, 0.25, 0.5);
    cairo_surface_t* oursGrouped = paintOurs(*SvgDrawing::parse(grouped, "grouped"), 1, 0.25, 0.5);
    cairo_surface_t* oursPlain = paintOurs(*SvgDrawing::parse(plain, "plain"), 1, 0.25, 0.5);
    EXPECT_GT(compare(refGrouped, refPlain).pixels, 0) << "the reference no longer moves groups";
    EXPECT_EQ(compare(oursGrouped, oursPlain).pixels, 0);
    EXPECT_EQ(compare(oursPlain, refPlain).pixels, 0);
    for (auto* s : {refGrouped, refPlain, oursGrouped, oursPlain}) cairo_surface_destroy(s);
}

// What the art does not use yet but the renderer accepts draws as the reference draws it too.
TEST(SvgMatchesReference, WhatTheArtDoesNotUseYet) {
    const std::string head = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-20 -20 60 50">)svg";
    const char* cases[] = {
        // Every path command, relative and absolute, with implicit repeats and no separators.
        R"svg(<path d="m-10-10 l5,2 3-1 h4 v3 H8 V0 c1 2 3 2 4 0 s3-2 4 0 S20 4 22 2 q2-3 4 0 t4 0 T34 2 z" fill="#3a6" stroke="#123" stroke-width="1.5"/>)svg",
        R"svg(<path d="M-15 10 a8 5 30 1 0 12 6 A6 6 0 0 1 10 16 a4 9 -20 0 1 8 -8 L0 20Z" fill="#c84" stroke="#000" stroke-width="1"/>)svg",
        R"svg(<path d="M0 0 Q 10 -15 20 0 T 40 0 M0 10 C5 0 15 0 20 10 S35 20 40 10" fill="none" stroke="#06c" stroke-width="2" stroke-linecap="square" stroke-linejoin="bevel"/>)svg",
        // Even-odd filling, a miter limit, a polyline and short colours with alpha.
        R"svg(<path d="M-15 -15 H15 V15 H-15 Z M-8 -8 H8 V8 H-8 Z" fill="#f0a8" fill-rule="evenodd"/><polyline points="-18,20 -10,0 -2,20 6,0" fill="none" stroke="#4a4" stroke-width="3" stroke-miterlimit="2"/>)svg",
        // Transforms: matrix, skew, scale by two factors, a list.
        R"svg(<rect x="-5" y="-5" width="10" height="8" fill="#a3c" transform="matrix(1 0.3 -0.2 1 4 2) skewX(15)"/><ellipse cx="10" cy="10" rx="6" ry="3" fill="#3ac" transform="scale(1.5 0.7), rotate(20)"/>)svg",
        // An odd dash list, nested group opacity, a clip with a transformed shape and evenodd clip-rule.
        R"svg(<circle cx="0" cy="0" r="12" fill="none" stroke="#000" stroke-width="2" stroke-dasharray="5 2 1"/><g opacity="0.5"><rect x="-10" y="-10" width="20" height="20" fill="#f00"/><g opacity="0.5"><circle cx="10" cy="10" r="8" fill="#00f"/></g></g>)svg",
        R"svg(<defs><clipPath id="c"><path d="M-20 -20 H20 V20 H-20 Z M-10 -10 H10 V10 H-10 Z" clip-rule="evenodd" transform="rotate(10)"/></clipPath></defs><g clip-path="url(#c)"><rect x="-20" y="-20" width="50" height="40" fill="#963"/></g>)svg",
        // A mask with grey, a group inside it, and a mask on a single transformed shape.
        R"svg(<defs><mask id="m"><g fill="#808080"><circle cx="0" cy="0" r="10"/></g><rect x="5" y="-15" width="10" height="30" fill="#fff"/></mask></defs><rect x="-15" y="-15" width="40" height="30" fill="#2a8" mask="url(#m)" transform="translate(3 1)"/>)svg",
    };
    for (const char* body : cases) {
        const std::string svg = head + body + "</svg>";
        for (double scale : {1.0, 2.7}) {
            Difference d = check(svg, "case", scale);
            EXPECT_TRUE(agree(d.pixels, d.worst))
                << body << " at " << scale << "x: " << d.pixels << " pixels off, first at " << d.x << "," << d.y
                << ", worst " << d.worst;
        }
    }
}
