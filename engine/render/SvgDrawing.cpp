/*
 * Turns SVG text into a parsed document, draws it with Cairo and answers hit tests from a coarse
 * alpha picture of the same drawing. Loading reads the file's text and passes it on to parsing,
 * where the object is made. The first hit test inside the view box renders that picture through
 * the normal paint path; later ones read one byte of it.
 */
#include "engine/render/SvgDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "engine/svg/SvgPainter.h"
#include "engine/svg/SvgParser.h"

namespace lullen::engine {

namespace {
constexpr double kMaskCell = 4;        // units per hit-mask cell
constexpr double kMaxMaskSide = 2048;  // cells: a larger drawing takes larger cells
}  // namespace

std::shared_ptr<SvgDrawing> SvgDrawing::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open the SVG file");
    // One byte past the limit is enough for the parser to refuse an oversized file.
    const std::size_t cap = svg::ParseLimits{}.maxBytes + 1;
    std::string text(cap, '\0');
    in.read(text.data(), std::streamsize(cap));
    text.resize(std::size_t(in.gcount()));
    return parse(text, path);
}

std::shared_ptr<SvgDrawing> SvgDrawing::parse(const std::string& svg, const std::string& name) {
    return std::shared_ptr<SvgDrawing>(new SvgDrawing(svg::parseSvg(svg, name)));
}

void SvgDrawing::paint(cairo_t* cr) const { svg::paintSvg(cr, doc_); }

void SvgDrawing::buildMask() const {
    const Rect& box = doc_.viewBox;
    // A 400-unit box keeps 4 units per cell (100 cells); a 10240-unit one takes 10240 / 2048 = 5.
    maskCell_ = std::max(kMaskCell, std::max(box.width, box.height) / kMaxMaskSide);
    // At least one cell each way, so mask_ is never empty once built and contains() builds it
    // once.
    maskW_ = std::max(1, int(std::ceil(box.width / maskCell_)));
    maskH_ = std::max(1, int(std::ceil(box.height / maskCell_)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, maskW_, maskH_);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, 1 / maskCell_, 1 / maskCell_);
    cairo_translate(cr, -box.x, -box.y);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    mask_.resize(std::size_t(maskW_) * maskH_);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo may pad rows, so the stride can exceed maskW_.
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < maskH_; ++y)
        for (int x = 0; x < maskW_; ++x) mask_[std::size_t(y) * maskW_ + x] = data[y * stride + x];
    cairo_surface_destroy(s);
}

bool SvgDrawing::contains(Point p) const {
    const Rect& box = doc_.viewBox;
    if (!box.contains(p.x, p.y)) return false;
    if (mask_.empty()) buildMask();
    // Bounded before the conversion to int, then to the last cell: with 100 cells, a quotient of
    // 100 becomes 99.
    int cx = std::min(maskW_ - 1, int(std::min((p.x - box.x) / maskCell_, kMaxMaskSide)));
    int cy = std::min(maskH_ - 1, int(std::min((p.y - box.y) / maskCell_, kMaxMaskSide)));
    return mask_[std::size_t(cy) * maskW_ + cx] > 8;
}

}  // namespace lullen::engine
