// Feeds arbitrary bytes to the SVG reader: it either parses or throws std::runtime_error. A drawing it
// takes is painted into a small Cairo surface and hit-tested; the path-data and point-list readers get
// the same bytes on their own and either read them or throw std::invalid_argument.
#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/render/SvgDrawing.h"
#include "engine/svg/SvgPathData.h"

using namespace lullen::engine;

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}

void checkPath(const svg::PathData& p) {
    std::size_t points = 0;
    for (svg::PathData::Verb v : p.verbs)
        points += v == svg::PathData::Verb::Curve ? 3 : v == svg::PathData::Verb::Close ? 0 : 1;
    check(points == p.points.size());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto drawing = SvgDrawing::parse(text, "fuzz.svg");
        const Rect b = drawing->bounds();
        check(b.width > 0 && b.height > 0);
        const svg::Document& doc = drawing->document();
        check(!doc.nodes.empty());
        for (const svg::Node& n : doc.nodes) {
            check(n.path < static_cast<std::int32_t>(doc.paths.size()));
            check(n.dash < static_cast<std::int32_t>(doc.dashes.size()));
            check(n.end <= static_cast<std::int32_t>(doc.nodes.size()));
        }
        for (const svg::PathData& p : doc.paths) checkPath(p);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
        cairo_t* cr = cairo_create(surface);
        if (std::isfinite(b.width) && std::isfinite(b.height)) cairo_scale(cr, 32 / b.width, 32 / b.height);
        if (std::isfinite(b.x) && std::isfinite(b.y)) cairo_translate(cr, -b.x, -b.y);
        drawing->paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        for (double fx : {0.0, 0.25, 0.5, 0.99})
            for (double fy : {0.0, 0.5, 0.75}) (void)drawing->contains({b.x + fx * b.width, b.y + fy * b.height});
        (void)drawing->contains({b.x - 1, b.y - 1});
        (void)drawing->contains({NAN, 0});
    } catch (const std::runtime_error&) {}
    try {
        checkPath(svg::parsePathData(text));
    } catch (const std::invalid_argument&) {}
    try {
        checkPath(svg::parsePoints(text, size % 2 == 0));
    } catch (const std::invalid_argument&) {}
    return 0;
}
