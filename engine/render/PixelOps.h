#pragma once
// Pixel work on 32-bit ARGB rasters (0xAARRGGBB in native byte order, as Cairo's ARGB32 and SDL's
// ARGB8888 both store them): glow filters, colour transforms and alpha conversion.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/Filters.h"
#include "engine/render/DamageRegion.h"

namespace lullen::engine {

/// A view of a raster's pixels; `stride` is in bytes.
struct PixelView {
    std::uint32_t* data = nullptr;
    int width = 0, height = 0, stride = 0;
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(data) + y * stride);
    }
};

/// Pixels a glow reaches beyond the drawn area when its blur is `pxX` x `pxY` pixels wide.
struct GlowReach {
    int x = 0, y = 0;
};
/// How far a filter list spreads outside the drawing, given output pixels per stage unit.
GlowReach glowReach(const FilterList& filters, double pxPerUnitX, double pxPerUnitY);

/// Applies one glow to premultiplied pixels in place; blur sizes are scaled by the pixels per stage unit.
void applyGlow(const PixelView& px, const GlowFilter& f, double pxPerUnitX, double pxPerUnitY);

/// Turns premultiplied pixels into straight-alpha ones (what SDL's blend mode expects).
void unpremultiply(const PixelView& px);

/// Turns straight-alpha pixels into premultiplied ones (what pixman and Cairo expect).
void premultiply(const PixelView& px);

/// Whether every pixel is fully opaque (such a raster may be copied without blending).
bool isOpaque(const PixelView& px);

/// The parts of a large raster that hold any pixel that is not fully transparent (in raster pixels):
/// one box for each group of touching square tiles of `tile` pixels that show, as tight as its pixels
/// that show and two pixels around them; null when the raster is small or most of it shows, so that
/// its whole area is as good a place for its changes.
std::shared_ptr<const std::vector<PixelRect>> shownParts(const PixelView& px, int tile = 8);

/// Applies a colour transform to straight-alpha pixels (`withAlpha` false leaves alpha alone).
void applyColorTransformStraight(const PixelView& px, const ColorTransform& ct, bool withAlpha);

/// Applies a colour transform to premultiplied pixels, keeping them premultiplied.
void applyColorTransformPremultiplied(const PixelView& px, const ColorTransform& ct);

}  // namespace lullen::engine
