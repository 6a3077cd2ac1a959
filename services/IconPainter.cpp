/*
 * Draws icons and backgrounds on an off-screen Cairo surface and returns them as PNG bytes. Both
 * painters parse a base colour, derive a lighter one for a gradient, fill a rounded rectangle and
 * add white decoration, all in fractions of the picture's size so that it scales. The path helpers
 * only lay down outlines; the painters choose the colour and fill them. Encoding comes last, once
 * the drawing context is gone.
 */
#include "services/IconPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lullen::services {

namespace {

// Channels run from 0 to 1, as Cairo takes them; the defaults are the colour used when a text
// cannot be parsed.
struct Rgb {
    double r = 0.3, g = 0.6, b = 0.9;
};

// "#FF8000" gives 1.0, about 0.502 and 0.0; a text of another length or without "#" keeps the
// default colour.
Rgb parseColor(const std::string& text) {
    Rgb c;
    if (text.size() == 7 && text[0] == '#') {
        long v = std::strtol(text.c_str() + 1, nullptr, 16);
        c.r = ((v >> 16) & 255) / 255.0;
        c.g = ((v >> 8) & 255) / 255.0;
        c.b = (v & 255) / 255.0;
    }
    return c;
}

// Moves each channel the given part of its way to white: 0.2 with amount 0.5 becomes 0.6, and 1
// stays 1.
Rgb lighter(Rgb c, double amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount};
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Starts afresh, so that no line is drawn from an earlier point; Cairo joins the four corner
    // arcs with the straight sides by itself.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Adds the outline around (cx, cy) to the current path, with `s` as its rough radius; an unknown
// shape name falls through to the circle.
void shapePath(cairo_t* cr, const std::string& shape, double cx, double cy, double s) {
    if (shape == "star") {
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, starting straight up, alternate between the outer and
            // inner radius: with s = 100 they lie at 100, 45, 100 and so on.
            double a = -M_PI / 2 + i * M_PI / 5;
            double rad = (i % 2 == 0) ? s : s * 0.45;
            double x = cx + rad * std::cos(a), y = cy + rad * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    } else if (shape == "heart") {
        cairo_move_to(cr, cx, cy + s * 0.9);
        cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35);
        cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
        cairo_close_path(cr);
    } else if (shape == "drop") {
        cairo_move_to(cr, cx, cy - s);
        cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.5, cx + s * 0.75, cy - s * 0.05, cx + s * 0.75, cy + s * 0.3);
        // Cairo's y axis points down, so the arc from 0 to pi runs through the bottom and forms
        // the drop's round belly.
        cairo_arc(cr, cx, cy + s * 0.3, s * 0.75, 0, M_PI);
        cairo_curve_to(cr, cx - s * 0.75, cy - s * 0.05, cx - s * 0.3, cy - s * 0.5, cx, cy - s);
        cairo_close_path(cr);
    } else {
        cairo_arc(cr, cx, cy, s * 0.8, 0, 2 * M_PI);
    }
}

// Cairo may deliver the PNG in several pieces, so each is appended to the string behind `closure`.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string encode(cairo_surface_t* surface) {
    std::string png;
    // A failure part way would leave a cut-off PNG, so the bytes are thrown away and the caller
    // sees an empty string.
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    return png;
}

}  // namespace

std::string paintIconPng(const IconStyle& style) {
    const int n = style.size > 0 ? style.size : 256;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_t* cr = cairo_create(surface);
    Rgb base = parseColor(style.color);
    Rgb light = lighter(base, 0.45);

    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, n);
    cairo_pattern_add_color_stop_rgb(grad, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(grad, 1, base.r, base.g, base.b);
    // The 3% margin leaves room for the outline, whose 2.5% width lies half outside this edge.
    roundedRect(cr, n * 0.03, n * 0.03, n * 0.94, n * 0.94, n * 0.2);
    cairo_set_source(cr, grad);
    // Keeps the path after filling, so the stroke below follows the same edge.
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so ours can be given up before the
    // stroke.
    cairo_pattern_destroy(grad);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, n * 0.025);
    cairo_stroke(cr);

    // A soft shadow under the shape, then the shape itself.
    shapePath(cr, style.shape, n * 0.5 + n * 0.02, n * 0.52 + n * 0.03, n * 0.3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    shapePath(cr, style.shape, n * 0.5, n * 0.52, n * 0.3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // A small shine in the upper left corner.
    cairo_arc(cr, n * 0.26, n * 0.22, n * 0.06, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::string png = encode(surface);
    cairo_surface_destroy(surface);
    return png;
}

std::string paintBackgroundPng(int width, int height, const std::string& color) {
    if (width <= 0 || height <= 0) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    Rgb base = parseColor(color);
    Rgb light = lighter(base, 0.6);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgb(grad, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(grad, 1, base.r, base.g, base.b);
    roundedRect(cr, 0, 0, width, height, std::min(width, height) * 0.12);
    cairo_set_source(cr, grad);
    cairo_fill(cr);
    cairo_pattern_destroy(grad);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    // The shorter side sets the spacing: 320 x 100 gives a step of 20, so 5 rows of 16 dots with
    // radius 2.4, the first centred at (10, 10).
    const double step = std::min(width, height) / 5.0;
    for (double y = step / 2; y < height; y += step) {
        for (double x = step / 2; x < width; x += step) {
            cairo_arc(cr, x, y, step * 0.12, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::string png = encode(surface);
    cairo_surface_destroy(surface);
    return png;
}

}  // namespace lullen::services
