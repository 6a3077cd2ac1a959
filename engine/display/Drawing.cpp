/*
 * Outlines a rectangle as a cairo path, with square or rounded corners, then fills it and strokes
 * it if the style has a line width.
 */
#include "engine/display/Drawing.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

namespace lullen::engine {

namespace {
void rgb(cairo_t* cr, std::uint32_t c, double a) {
    cairo_set_source_rgba(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, a);
}
}  // namespace

Rect RectDrawing::bounds() const {
    // A stroke is centred on the edge, so half its width falls outside the rectangle.
    double h = style_.lineWidth / 2;
    return {rect_.x - h, rect_.y - h, rect_.width + 2 * h, rect_.height + 2 * h};
}

void RectDrawing::paint(cairo_t* cr) const {
    // Capped so that corner arcs can't overlap: a 100 by 20 rectangle with radius 30 gets 10.
    double r = std::min({style_.radius, rect_.width / 2, rect_.height / 2});
    cairo_new_path(cr);
    if (r > 0) {
        const double pi = std::numbers::pi;
        double x = rect_.x, y = rect_.y, w = rect_.width, h = rect_.height;
        cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
        cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
        cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, rect_.x, rect_.y, rect_.width, rect_.height);
    }
    rgb(cr, style_.fill, style_.fillAlpha);
    if (style_.lineWidth > 0) {
        // Keeps the path, which a plain fill would clear before the stroke.
        cairo_fill_preserve(cr);
        rgb(cr, style_.line, 1);
        cairo_set_line_width(cr, style_.lineWidth);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

}  // namespace lullen::engine
