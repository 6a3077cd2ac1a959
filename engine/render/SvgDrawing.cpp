/*
 * Reads SVG text and turns it into a drawing that can be measured, painted and hit-tested. Loading
 * checks the document once, then keeps just its text and viewBox. Painting borrows a parsed handle
 * from the shared cache, which is asked by the drawing's address. Hit tests read a coarse mask,
 * filled by that same painting code on first use.
 */
#include "engine/render/SvgDrawing.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/render/ParsedSvgCache.h"

namespace lullen::engine {

namespace {
constexpr double kMaskCell = 4;  // units per hit-mask cell
}

std::shared_ptr<SvgDrawing> SvgDrawing::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open the SVG file");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), path);
}

std::shared_ptr<SvgDrawing> SvgDrawing::parse(const std::string& svg, const std::string& name) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (!h) {
        std::string msg = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        throw std::runtime_error(name + ": not a valid SVG drawing: " + msg);
    }
    gboolean hasW, hasH, hasVb;
    RsvgLength w, hh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &w, &hasH, &hh, &hasVb, &vb);
    // Released before the viewBox check, so the throw below cannot leak the handle.
    g_object_unref(h);
    if (!hasVb || vb.width <= 0 || vb.height <= 0)
        throw std::runtime_error(name + ": the <svg> element needs a viewBox with a positive width and height");
    std::shared_ptr<SvgDrawing> d(new SvgDrawing());
    d->source_ = svg;
    d->box_ = {vb.x, vb.y, vb.width, vb.height};
    return d;
}

// The address may be reused by a later drawing, so the cache must drop this one first.
SvgDrawing::~SvgDrawing() { ParsedSvgCache::shared().forget(this); }

void SvgDrawing::paint(cairo_t* cr) const {
    RsvgHandle* h = ParsedSvgCache::shared().acquire(this, source_);
    if (!h) return;  // parsed at load, so only when memory ran out
    RsvgRectangle vp{box_.x, box_.y, box_.width, box_.height};
    rsvg_handle_render_document(h, cr, &vp, nullptr);
    g_object_unref(h);
}

void SvgDrawing::buildMask() const {
    // Rounded up so a partial cell still counts: a width of 10 gives 3 cells.
    maskW_ = std::max(1, int(std::ceil(box_.width / kMaskCell)));
    maskH_ = std::max(1, int(std::ceil(box_.height / kMaskCell)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, maskW_, maskH_);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, 1 / kMaskCell, 1 / kMaskCell);
    // Cairo applies this shift before the scale above, so x = box_.x + 8 lands on cell 2.
    cairo_translate(cr, -box_.x, -box_.y);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    mask_.resize(std::size_t(maskW_) * maskH_);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Copied row by row because Cairo may pad each row beyond maskW_ bytes.
    for (int y = 0; y < maskH_; ++y)
        for (int x = 0; x < maskW_; ++x) mask_[std::size_t(y) * maskW_ + x] = data[y * stride + x];
    cairo_surface_destroy(s);
}

bool SvgDrawing::contains(Point p) const {
    if (!box_.contains(p.x, p.y)) return false;
    if (mask_.empty()) buildMask();
    // The clamp keeps a point on the far edge in range: with width 8, offset 8 gives cell 2, cut
    // to 1.
    int cx = std::min(maskW_ - 1, int((p.x - box_.x) / kMaskCell));
    int cy = std::min(maskH_ - 1, int((p.y - box_.y) / kMaskCell));
    return mask_[std::size_t(cy) * maskW_ + cx] > 8;
}

}  // namespace lullen::engine
