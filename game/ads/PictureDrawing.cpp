/*
 * Turns a decoded image into a cairo surface once, owns it until destruction, and paints it
 * stretched to the target rectangle.
 */
#include "game/ads/PictureDrawing.h"

#include <cairo.h>

#include "platform/images/CairoImage.h"

namespace lullen::game {

PictureDrawing::PictureDrawing(const platform::Image& image, engine::Rect area)
    : surface_(platform::createCairoSurface(image)), width_(image.width), height_(image.height), area_(area) {}

PictureDrawing::~PictureDrawing() {
    if (surface_) cairo_surface_destroy(surface_);
}

void PictureDrawing::paint(cairo_t* cr) const {
    // Also keeps the divisions below from dividing by zero.
    if (!surface_ || width_ <= 0 || height_ <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, area_.x, area_.y);
    // Each axis scales on its own: a 200 by 100 image in a 100 by 100 area gets 0.5 and 1, so
    // proportions are not kept.
    cairo_scale(cr, area_.width / width_, area_.height / height_);
    // Set after the transform, because cairo fixes a source to the coordinates in force when it is
    // set.
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace lullen::game
