/*
 * Draws a decoded picture through a cairo surface made once at construction and stretched to the
 * box on each paint.
 */
#include "game/orbicast/PictureDrawing.h"

#include <cairo.h>

#include "platform/images/CairoImage.h"

namespace lullen::game {

struct PictureDrawing::Surface {
    cairo_surface_t* s = nullptr;
    ~Surface() {
        if (s) cairo_surface_destroy(s);
    }
};

PictureDrawing::PictureDrawing(std::shared_ptr<const platform::Image> image, double width, double height)
    : image_(std::move(image)), width_(width), height_(height), surface_(std::make_unique<Surface>()) {
    if (image_ && image_->isValid()) surface_->s = platform::createCairoSurface(*image_);
}

PictureDrawing::~PictureDrawing() = default;

void PictureDrawing::paint(cairo_t* cr) const {
    // An invalid image leaves no surface, so nothing is drawn.
    if (!surface_->s || width_ <= 0 || height_ <= 0) return;
    cairo_save(cr);
    // A 200 × 100 picture in a 50 × 50 box scales by 0.25 and 0.5, so proportions may change.
    cairo_scale(cr, width_ / image_->width, height_ / image_->height);
    cairo_set_source_surface(cr, surface_->s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace lullen::game
