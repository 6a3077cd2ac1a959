/*
 * Paints a display object, alone or with its subtree, into a Cairo image and records where that
 * image lies relative to the object's origin. rasterise takes the size from rasterArea, creates
 * the image and has paintRaster fill it, which walks the tree through paintNode and paintChildren.
 * A filtered descendant goes through rasterise again to get an image of its own. The root's own
 * matrix, opacity and colour transform are neither painted nor hashed by subtreeSignature, so they
 * remain for the caller to apply.
 */
#include "engine/render/Rasterise.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/PixelOps.h"

namespace lullen::engine {

Raster::Raster(Raster&& o) noexcept : surface(o.surface), originPxX(o.originPxX), originPxY(o.originPxY) {
    // Each surface has one owner, so the source gives up its pointer and its destructor then frees
    // nothing.
    o.surface = nullptr;
}
Raster& Raster::operator=(Raster&& o) noexcept {
    if (this != &o) {
        if (surface) cairo_surface_destroy(surface);
        surface = o.surface;
        originPxX = o.originPxX;
        originPxY = o.originPxY;
        o.surface = nullptr;
    }
    return *this;
}
Raster::~Raster() {
    if (surface) cairo_surface_destroy(surface);
}
int Raster::width() const { return surface ? cairo_image_surface_get_width(surface) : 0; }
int Raster::height() const { return surface ? cairo_image_surface_get_height(surface) : 0; }

namespace {

// The view borrows the pixels: it works only for image surfaces and only while the surface lives.
PixelView viewOf(cairo_surface_t* s) {
    return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s)), cairo_image_surface_get_width(s),
            cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s)};
}

void toCairo(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &cm);
}

// An object's own colour transform with its opacity folded into the alpha multiplier.
ColorTransform lookOf(const DisplayObject& o) {
    ColorTransform c = o.colorTransform();
    c.alphaMultiplier *= o.alpha();
    return c;
}

// Runs `paint` so that what it draws arrives with the colour transform `ct` applied.
template <class F>
void paintWith(cairo_t* cr, const ColorTransform& ct, F&& paint) {
    if (ct.identity()) {
        paint();
        return;
    }
    // The drawing is collected in a layer first, so that overlapping strokes within it are
    // transformed as one picture and do not show through each other.
    cairo_push_group(cr);
    paint();
    ColorTransform rest = ct;
    rest.alphaMultiplier = 1;
    // Plain opacity needs no pixel work and takes the cheaper branch below; any other change is
    // computed pixel by pixel.
    if (!rest.identity() || ct.alphaOffset != 0) {
        cairo_surface_t* target = cairo_get_group_target(cr);
        cairo_surface_flush(target);
        if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
            // The full transform goes in here, alpha multiplier included, so the layer is then
            // painted without further alpha.
            applyColorTransformPremultiplied(viewOf(target), ct);
            cairo_surface_mark_dirty(target);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    } else {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, ct.alphaMultiplier);
    }
}

// Declared ahead because paintNode and paintChildren call each other.
void paintNode(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct, double blurPxX, double blurPxY,
               bool isRoot);

void paintChildren(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct, double blurPxX, double blurPxY) {
    auto* c = o.asContainer();
    if (!c) return;
    for (auto& ch : c->children()) {
        if (!ch->visible()) continue;
        // The transform is passed down and applied to each object's own content, not to the
        // subtree as one layer, so overlapping children of a half-transparent parent show through
        // each other.
        ColorTransform cct = ct.concat(lookOf(*ch));
        // With neither a positive multiplier nor a positive offset no alpha can result, so the
        // whole branch is skipped.
        if (cct.alphaMultiplier <= 0 && cct.alphaOffset <= 0) continue;
        cairo_save(cr);
        toCairo(cr, ch->localMatrix());
        paintNode(cr, *ch, cct, blurPxX, blurPxY, false);
        cairo_restore(cr);
    }
}

void paintNode(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct, double blurPxX, double blurPxY,
               bool isRoot) {
    // The root's filters are left to paintRaster, which applies them to the finished image. The
    // nested rasterise call makes this object the root, which also ends the recursion.
    if (!isRoot && !o.filters().empty()) {
        // A filtered descendant is rasterised on its own (at the current device resolution) and
        // its image painted in place.
        cairo_matrix_t cm;
        cairo_get_matrix(cr, &cm);
        // The lengths of the transformed axes give the scale without the rotation: a quarter turn
        // with xx = 0, yx = 2, xy = -3, yy = 0 yields 2 and 3. The rotation stays in cr and acts
        // when the image is painted.
        double px = std::hypot(cm.xx, cm.yx), py = std::hypot(cm.xy, cm.yy);
        // An axis squeezed to nothing shows nothing, and 1 / px below would blow up.
        if (px < 1e-6 || py < 1e-6) return;
        Raster r = rasterise(o, true, px, py, blurPxX, blurPxY);
        if (!r.surface) return;
        paintWith(cr, ct, [&] {
            cairo_save(cr);
            // Undoes the scale already present in the raster, so that one of its pixels covers one
            // device pixel along each axis.
            cairo_scale(cr, 1 / px, 1 / py);
            cairo_set_source_surface(cr, r.surface, r.originPxX, r.originPxY);
            cairo_paint(cr);
            cairo_restore(cr);
        });
        return;
    }
    if (!o.contentBounds().empty()) paintWith(cr, ct, [&] { o.paintContent(cr); });
    paintChildren(cr, o, ct, blurPxX, blurPxY);
}

Rect boundsIn(const DisplayObject& o, const Matrix& m) {
    Rect r = m.map(o.contentBounds());
    // Hidden children are left out here as they are in painting, so they do not enlarge the
    // raster.
    if (auto* c = o.asContainer())
        for (auto& ch : c->children())
            if (ch->visible()) r = r.united(boundsIn(*ch, m * ch->localMatrix()));
    return r;
}

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        // Each byte is mixed in before the multiplication, so the same bytes in another order give
        // another hash.
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void u64(std::uint64_t v) { bytes(&v, sizeof v); }
    void f64(double v) { bytes(&v, sizeof v); }
};

void hashFilters(Hasher& h, const FilterList& fl) {
    // The length goes in first, which keeps filter values apart from the data hashed after them.
    h.u64(fl.size());
    for (auto& f : fl) {
        h.u64(f.color);
        h.f64(f.alpha);
        h.f64(f.blurX);
        h.f64(f.blurY);
        h.f64(f.strength);
        h.u64(static_cast<std::uint64_t>(f.quality));
        h.u64((f.inner ? 1 : 0) | (f.knockout ? 2 : 0));
    }
}

void hashNode(Hasher& h, const DisplayObject& o, bool isRoot) {
    h.u64(o.id());
    h.u64(o.contentVersion());
    // The root is painted without its own placement and look, so moving or fading it leaves the
    // signature unchanged; for descendants both alter the pixels.
    if (!isRoot) {
        Matrix m = o.localMatrix();
        h.bytes(&m, sizeof m);
        h.f64(o.alpha());
        const ColorTransform& c = o.colorTransform();
        h.bytes(&c, sizeof c);
    }
    hashFilters(h, o.filters());
    if (auto* c = o.asContainer()) {
        h.u64(c->children().size());
        for (auto& ch : c->children()) {
            // A hidden child adds only its flag: changes inside it do not alter the signature, but
            // showing it does.
            h.u64(ch->visible());
            if (ch->visible()) hashNode(h, *ch, false);
        }
    }
}

}  // namespace

Rect localSubtreeBounds(const DisplayObject& o) { return boundsIn(o, Matrix{}); }

// Resolution and blur scale are not part of the signature, so a caller that stores rasters must
// tell those apart itself.
std::uint64_t subtreeSignature(const DisplayObject& o) {
    Hasher h;
    hashNode(h, o, true);
    return h.h;
}

PixelRect rasterArea(const DisplayObject& o, bool subtree, double pxX, double pxY, double blurPxX, double blurPxY,
                     const PixelRect* clip) {
    Rect b = subtree ? localSubtreeBounds(o) : o.contentBounds();
    if (b.empty() || pxX <= 0 || pxY <= 0) return {};
    // Without the subtree only the bare content is painted and no filter runs, so no margin is
    // needed.
    GlowReach reach = subtree ? glowReach(o.filters(), blurPxX, blurPxY) : GlowReach{};
    // Edges round outwards to keep partly covered pixels: from 1.2 to 4.2 units at 2 pixels a unit
    // gives 2 to 9, which is 7 pixels.
    int x0 = static_cast<int>(std::floor(b.x * pxX)) - reach.x;
    int y0 = static_cast<int>(std::floor(b.y * pxY)) - reach.y;
    int x1 = static_cast<int>(std::ceil(b.right() * pxX)) + reach.x;
    int y1 = static_cast<int>(std::ceil(b.bottom() * pxY)) + reach.y;
    // A filtered object ignores the clip, because its blur near the cut would need the pixels
    // beyond it.
    if (clip && !(subtree && !o.filters().empty())) {
        // The part is drawn with the whole raster's pixel grid, moved by whole pixels only.
        x0 = std::max(x0, clip->x);
        y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->right());
        y1 = std::min(y1, clip->bottom());
    }
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void paintRaster(cairo_surface_t* surface, const PixelRect& area, const DisplayObject& o, bool subtree, double pxX,
                 double pxY, double blurPxX, double blurPxY) {
    // The origin is a device offset rather than part of the matrix, so the drawing's coordinates are
    // the same in a cut raster as in the whole one, only moved by whole pixels afterwards.
    cairo_surface_set_device_offset(surface, -area.x, -area.y);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, pxX, pxY);
    if (subtree)
        paintNode(cr, o, ColorTransform{}, blurPxX, blurPxY, true);
    else
        o.paintContent(cr);
    cairo_destroy(cr);
    cairo_surface_set_device_offset(surface, 0, 0);  // used as a source, pixel (0, 0) is its corner
    // Cairo must finish its drawing before applyGlow touches the pixels directly, and be told
    // afterwards that they changed.
    cairo_surface_flush(surface);
    if (subtree && !o.filters().empty()) {
        PixelView v = viewOf(surface);
        // The order of the list matters, as each glow also spreads what the earlier ones drew.
        for (auto& f : o.filters()) applyGlow(v, f, blurPxX, blurPxY);
        cairo_surface_mark_dirty(surface);
    }
}

Raster rasterise(const DisplayObject& o, bool subtree, double pxX, double pxY, double blurPxX, double blurPxY,
                 const PixelRect* clip) {
    Raster r;
    const PixelRect area = rasterArea(o, subtree, pxX, pxY, blurPxX, blurPxY, clip);
    // A raster with a null surface means there is nothing to paint, or that Cairo could not make
    // the image; callers test for it.
    if (area.empty()) return r;
    r.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.w, area.h);
    if (cairo_surface_status(r.surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(r.surface);
        r.surface = nullptr;
        return r;
    }
    // The image's corner pixel lies at this offset from the object's origin, in raster pixels; it
    // is negative when content or glow reaches left of or above the origin.
    r.originPxX = area.x;
    r.originPxY = area.y;
    paintRaster(r.surface, area, o, subtree, pxX, pxY, blurPxX, blurPxY);
    return r;
}

}  // namespace lullen::engine
