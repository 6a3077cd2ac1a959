// Renders one SVG drawing into a square PNG of a given size: the desktop icon is made from its SVG this way.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/render/SvgDrawing.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: lullen-svg2png IN.svg OUT.png SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "lullen-svg2png: SIZE must be 1..4096, not %s\n", argv[3]);
        return 2;
    }
    std::shared_ptr<lullen::engine::SvgDrawing> svg;
    try {
        svg = lullen::engine::SvgDrawing::load(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lullen-svg2png: %s\n", e.what());
        return 1;
    }
    // The drawing fitted into the square and centred, keeping its aspect.
    const lullen::engine::Rect box = svg->bounds();
    const double scale = std::min(size / box.width, size / box.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, (size - box.width * scale) / 2, (size - box.height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -box.x, -box.y);
    svg->paint(cr);
    cairo_destroy(cr);
    int status = 0;
    if (cairo_surface_write_to_png(surface, argv[2]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "lullen-svg2png: cannot write %s\n", argv[2]);
        status = 1;
    }
    cairo_surface_destroy(surface);
    return status;
}
