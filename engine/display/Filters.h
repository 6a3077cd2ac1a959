#pragma once
// Glow filters and colour transforms, applied when an object is composed.
#include <cstdint>
#include <vector>

namespace lullen::engine {

/// A glow around (or inside) an object's drawn area.
struct GlowFilter {
    std::uint32_t color = 0xFF0000;  ///< 0xRRGGBB
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

/// Per-channel multipliers and offsets (offsets in 0..255 units).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
    bool identity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    /// This transform applied after `inner` (a child's transform inside its parent's).
    ColorTransform concat(const ColorTransform& inner) const {
        ColorTransform r;
        r.redMultiplier = redMultiplier * inner.redMultiplier;
        r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
        r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
        r.redOffset = redOffset + redMultiplier * inner.redOffset;
        r.greenOffset = greenOffset + greenMultiplier * inner.greenOffset;
        r.blueOffset = blueOffset + blueMultiplier * inner.blueOffset;
        r.alphaOffset = alphaOffset + alphaMultiplier * inner.alphaOffset;
        return r;
    }
    bool operator==(const ColorTransform&) const = default;
};

using FilterList = std::vector<GlowFilter>;

}  // namespace lullen::engine
