#pragma once
// Cairo rasterisation of display objects: an object's own drawing, or (for objects with filters)
// its whole shown subtree with the glows applied, at a chosen resolution.
#include <cstdint>

#include "engine/display/DisplayObject.h"
#include "engine/render/DamageRegion.h"

typedef struct _cairo_surface cairo_surface_t;

namespace lullen::engine {

/// A premultiplied ARGB32 image of an object; raster pixel (0, 0) sits at local point
/// (originPxX / pxX, originPxY / pxY). Owns its surface.
struct Raster {
    cairo_surface_t* surface = nullptr;
    int originPxX = 0, originPxY = 0;
    Raster() = default;
    Raster(Raster&& o) noexcept;
    Raster& operator=(Raster&& o) noexcept;
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    ~Raster();
    int width() const;
    int height() const;
};

/// Rasterises `o` at `pxX` x `pxY` raster pixels per local unit. With `subtree`, the object's
/// content and shown children are drawn together and its filters applied (blurs measured with
/// `blurPxX` x `blurPxY` pixels per stage unit); otherwise only its own drawing. With `clip` (in raster
/// pixels, local point (0, 0) at pixel (0, 0)), only the pixels inside it are made, the same as those
/// pixels of the whole raster (ignored when filters apply: a glow needs all of its source). Empty when
/// nothing shows.
Raster rasterise(const DisplayObject& o, bool subtree, double pxX, double pxY, double blurPxX, double blurPxY,
                 const PixelRect* clip = nullptr);

/// The raster pixels `rasterise` makes with the same arguments (empty when nothing shows).
PixelRect rasterArea(const DisplayObject& o, bool subtree, double pxX, double pxY, double blurPxX, double blurPxY,
                     const PixelRect* clip = nullptr);
/// Paints what `rasterise` would into `surface`, a cleared ARGB32 image of `area`'s size.
void paintRaster(cairo_surface_t* surface, const PixelRect& area, const DisplayObject& o, bool subtree, double pxX,
                 double pxY, double blurPxX, double blurPxY);

/// Bounds of the object's content and shown children in its own local units.
Rect localSubtreeBounds(const DisplayObject& o);

/// A hash of everything that changes the look of a subtree in its own space: content versions,
/// children's transforms, visibility, opacity, colour transforms and filters (the root's
/// own transform, opacity and colour transform excluded).
std::uint64_t subtreeSignature(const DisplayObject& o);

}  // namespace lullen::engine
