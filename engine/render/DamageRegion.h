#pragma once
// The part of the output that must be redrawn: a few integer pixel rectangles, merged as they are
// added so that a handful of scattered changes stays a handful of rectangles.
#include <vector>

namespace lullen::engine {

/// A rectangle of output pixels; empty when width or height is not positive.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    bool contains(const PixelRect& o) const {
        return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
    PixelRect united(const PixelRect& o) const;
    PixelRect intersected(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

/// Rectangles to redraw. Overlapping rectangles are joined, and so is any pair whose union wastes
/// little (side by side, or a narrow gap apart); ones that merely touch stay apart, up to `maxRects`.
class DamageRegion {
public:
    explicit DamageRegion(int maxRects = 8) : maxRects_(maxRects) {}

    /// Adds a rectangle (clipped to `limit` when one was set).
    void add(PixelRect r);
    /// Grows the rectangle that meets `r` so that it holds `r` whole (rejoining rectangles that now
    /// overlap); returns whether anything grew. Nothing happens when no rectangle meets `r`.
    bool growToHold(const PixelRect& r);
    /// Clips every later rectangle to this one (the output).
    void setLimit(PixelRect limit) { limit_ = limit; }
    void clear() { rects_.clear(); }

    bool empty() const { return rects_.empty(); }
    const std::vector<PixelRect>& rects() const { return rects_; }
    /// Total pixels covered (rectangles never overlap after merging).
    long long area() const;
    /// Whether some rectangle meets `r`.
    bool intersects(const PixelRect& r) const;

private:
    void merge();

    int maxRects_;
    PixelRect limit_{0, 0, 1 << 30, 1 << 30};
    std::vector<PixelRect> rects_;
};

}  // namespace lullen::engine
