// Paints SVG files with librsvg as the game does and compares them pixel by pixel with other copies
// of the same files: the largest difference of any channel (premultiplied ARGB), at two scales.
//   cc -O2 -o /tmp/compare_svgs tools/art/compare_svgs.c $(pkg-config --cflags --libs librsvg-2.0 cairo)
//   /tmp/compare_svgs BEFORE_DIR AFTER_DIR FILE...      (FILE relative to both folders)
// Prints one line per file and exits with 1 when any differs by more than MAX_DIFF (default 2).
// The pictures sit on whole pixels: under a fractional offset librsvg composites an `opacity` group
// on whole pixels, so such a shape lands up to half a pixel away from where the same shape without
// the group (and its own opaque outline) is drawn.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static cairo_surface_t* paint(const char* path, double scale, int* w, int* h) {
    GError* err = NULL;
    RsvgHandle* handle = rsvg_handle_new_from_file(path, &err);
    if (!handle) {
        fprintf(stderr, "%s: %s\n", path, err->message);
        exit(2);
    }
    gboolean hasW, hasH, hasBox;
    RsvgLength lw, lh;
    RsvgRectangle box;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
    if (!hasBox) {
        box.x = box.y = 0;
        box.width = hasW ? lw.length : 100;
        box.height = hasH ? lh.length : 100;
    }
    *w = (int)ceil(box.width * scale);
    *h = (int)ceil(box.height * scale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, *w, *h);
    cairo_t* cr = cairo_create(s);
    RsvgRectangle viewport = {0, 0, box.width * scale, box.height * scale};
    rsvg_handle_render_document(handle, cr, &viewport, NULL);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    g_object_unref(handle);
    return s;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s BEFORE_DIR AFTER_DIR FILE...\n", argv[0]);
        return 2;
    }
    int limit = getenv("MAX_DIFF") ? atoi(getenv("MAX_DIFF")) : 2, worst = 0, failed = 0;
    const double scales[] = {1.0, 3.0};
    for (int i = 3; i < argc; ++i) {
        int fileWorst = 0;
        for (int k = 0; k < 2; ++k) {
            char a[4096], b[4096];
            snprintf(a, sizeof a, "%s/%s", argv[1], argv[i]);
            snprintf(b, sizeof b, "%s/%s", argv[2], argv[i]);
            int wa, ha, wb, hb;
            cairo_surface_t* sa = paint(a, scales[k], &wa, &ha);
            cairo_surface_t* sb = paint(b, scales[k], &wb, &hb);
            if (wa != wb || ha != hb) {
                fileWorst = 255;
            } else {
                int stride = cairo_image_surface_get_stride(sa);
                const unsigned char* pa = cairo_image_surface_get_data(sa);
                const unsigned char* pb = cairo_image_surface_get_data(sb);
                for (int y = 0; y < ha; ++y)
                    for (int x = 0; x < wa * 4; ++x) {
                        int d = abs(pa[y * stride + x] - pb[y * stride + x]);
                        if (d > fileWorst) fileWorst = d;
                    }
            }
            cairo_surface_destroy(sa);
            cairo_surface_destroy(sb);
        }
        printf("%3d %s\n", fileWorst, argv[i]);
        if (fileWorst > worst) worst = fileWorst;
        if (fileWorst > limit) failed = 1;
    }
    printf("largest difference: %d\n", worst);
    return failed;
}
