// Renders one SVG drawing into a square PNG of a given size: the desktop icon is made from its SVG this way.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>

// Returns 2 for a wrong call or size, 1 when loading, drawing or writing fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: lullen-svg2png IN.svg OUT.png SIZE\n");
        return 2;
    }
    // atoi() gives 0 for text that is no number, so the range check below refuses that too.
    const int size = std::atoi(argv[3]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "lullen-svg2png: SIZE must be 1..4096, not %s\n", argv[3]);
        return 2;
    }
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &error);
    if (!svg) {
        std::fprintf(stderr, "lullen-svg2png: %s: %s\n", argv[1], error ? error->message : "unreadable");
        if (error) g_error_free(error);
        return 1;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    // librsvg scales the drawing to fit this square and keeps its proportions, so a drawing that
    // is not square leaves transparent margins.
    RsvgRectangle viewport{0, 0, double(size), double(size)};
    bool drawn = rsvg_handle_render_document(svg, cr, &viewport, &error);
    cairo_destroy(cr);
    int status = 0;
    // From here on a failure sets the status instead of returning, so the releases at the end
    // still run.
    if (!drawn) {
        std::fprintf(stderr, "lullen-svg2png: %s: %s\n", argv[1], error ? error->message : "not drawn");
        status = 1;
    } else if (cairo_surface_write_to_png(surface, argv[2]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "lullen-svg2png: cannot write %s\n", argv[2]);
        status = 1;
    }
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    g_object_unref(svg);
    return status;
}
