#include "engine/render/PixelOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lullen::engine {

namespace {

// Box radius in pixels of one blur pass: a blur of N units spreads N/2 units each way.
int passRadius(double blur, double pxPerUnit) {
    // A blur of 6 units at 1.5 pixels a unit gives 4.5, rounded to a radius of 5, so the box is 11
    // pixels wide. A negative blur counts as none.
    return std::max(0, static_cast<int>(std::lround(blur * pxPerUnit / 2)));
}
// A quality of 0 or less still blurs once, and the upper bound limits the time a glow can take.
int passes(const GlowFilter& f) { return std::clamp(f.quality, 1, 15); }

// One box blur pass along a line of `n` values spaced `step` apart; samples outside read `outside`.
void boxLine(float* v, int n, int step, int r, float outside, std::vector<float>& tmp) {
    tmp.resize(n);
    // The result is written over the input, so the window must read from a copy; tmp is reused
    // from line to line to save allocations.
    for (int i = 0; i < n; ++i) tmp[i] = v[i * step];
    auto at = [&](int i) { return (i < 0 || i >= n) ? outside : tmp[i]; };
    float sum = 0;
    // The window's sum is built once and then slid along, so the cost per value does not grow with
    // the radius.
    for (int i = -r; i <= r; ++i) sum += at(i);
    float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int i = 0; i < n; ++i) {
        v[i * step] = sum * inv;
        // Moves the window from i - r .. i + r to the next position. With r = 1 and zeros outside,
        // the values 0, 0.9, 0 become 0.3, 0.3, 0.3.
        sum += at(i + r + 1) - at(i - r);
    }
}

void boxBlur(std::vector<float>& a, int w, int h, int rx, int ry, int count, float outside) {
    std::vector<float> tmp;
    for (int p = 0; p < count; ++p) {
        // A radius of 0 leaves its axis unblurred. Rows are contiguous (step 1), while the values
        // of a column lie w apart.
        if (rx > 0)
            for (int y = 0; y < h; ++y) boxLine(a.data() + y * w, w, 1, rx, outside, tmp);
        if (ry > 0)
            for (int x = 0; x < w; ++x) boxLine(a.data() + x, h, w, ry, outside, tmp);
    }
}

std::uint32_t pack(double a, double r, double g, double b) {
    // Clamping keeps an overshooting channel from spilling into its neighbour's bits.
    auto c = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v * 255.0), 0L, 255L)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Replaces each pixel that is not fully opaque with f(pixel, its alpha).
template <class F>
void eachTranslucent(const PixelView& px, F f) {
    for (int y = 0; y < px.height; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x) {
            const std::uint32_t a = row[x] >> 24;
            // At alpha 255 the straight and premultiplied values are equal, so both conversions
            // can leave such pixels as they are.
            if (a != 255) row[x] = f(row[x], a);
        }
    }
}

}  // namespace

GlowReach glowReach(const FilterList& filters, double pxPerUnitX, double pxPerUnitY) {
    GlowReach g;
    for (auto& f : filters) {
        if (f.inner) continue;
        // Reaches add up because each glow works on the result of the one before. A blur of 6 at
        // one pixel a unit with quality 2 needs 3 * 2 + 1 = 7 pixels. Inner glows stay within the
        // shape and need none.
        g.x += passRadius(f.blurX, pxPerUnitX) * passes(f) + 1;
        g.y += passRadius(f.blurY, pxPerUnitY) * passes(f) + 1;
    }
    return g;
}

void applyGlow(const PixelView& px, const GlowFilter& f, double pxPerUnitX, double pxPerUnitY) {
    const int w = px.width, h = px.height;
    if (w <= 0 || h <= 0) return;
    std::vector<float> src(static_cast<std::size_t>(w) * h), glow(src.size());
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = px.row(y);
        // Only coverage shapes the glow; the drawing's own colours play no part in the blur.
        for (int x = 0; x < w; ++x) src[y * w + x] = static_cast<float>(row[x] >> 24) / 255.0f;
    }
    // The outer glow spreads the shape's coverage; the inner one spreads the uncovered area into it.
    for (std::size_t i = 0; i < src.size(); ++i) glow[i] = f.inner ? 1.0f - src[i] : src[i];
    // Beyond the raster nothing is covered, which is 0 for an outer glow but 1 for the inverted
    // coverage of an inner one.
    boxBlur(glow, w, h, passRadius(f.blurX, pxPerUnitX), passRadius(f.blurY, pxPerUnitY), passes(f),
            f.inner ? 1.0f : 0.0f);

    const double gr = ((f.color >> 16) & 0xFF) / 255.0, gg = ((f.color >> 8) & 0xFF) / 255.0,
                 gb = (f.color & 0xFF) / 255.0;
    const double ga = std::clamp(f.alpha, 0.0, 1.0);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const double sa = (p >> 24) / 255.0, sr = ((p >> 16) & 0xFF) / 255.0, sg = ((p >> 8) & 0xFF) / 255.0,
                         sb = (p & 0xFF) / 255.0;
            // The cap comes before the alpha, so strength can saturate the glow but not push it
            // past ga: 0.3 * 4 becomes 1, and with an alpha of 0.5 the coverage is 0.5.
            const double g = std::min(1.0, glow[y * w + x] * f.strength) * ga;  // glow coverage
            double oa, orr, og, ob;
            if (!f.inner) {
                // Outer: the glow sits behind the shape (knockout: only where the shape is not).
                const double k = g * (1 - sa);
                if (f.knockout) {
                    oa = k, orr = gr * k, og = gg * k, ob = gb * k;
                } else {
                    // The source colours are already premultiplied and are added as they are. With
                    // sa = 0.25 and g = 0.5, k is 0.375 and the new alpha 0.625.
                    oa = sa + k, orr = sr + gr * k, og = sg + gg * k, ob = sb + gb * k;
                }
            } else {
                // Inner: the glow is laid on top of the shape, only where the shape is (knockout: glow alone).
                const double k = g * sa;
                if (f.knockout) {
                    oa = k, orr = gr * k, og = gg * k, ob = gb * k;
                } else {
                    // The shape's alpha stays, and its colour gives way to the glow by g. With sa
                    // = 0.5 and g = 0.4, a red of 0.5 under a black glow becomes 0.3.
                    oa = sa, orr = gr * k + sr * (1 - g), og = gg * k + sg * (1 - g), ob = gb * k + sb * (1 - g);
                }
            }
            row[x] = pack(oa, orr, og, ob);
        }
    }
}

void unpremultiply(const PixelView& px) {
    // Straight value of each premultiplied channel value c under alpha a, at [a * 256 + c]: three
    // divisions a pixel made the large translucent rasters (a burst's glow disc) slow to make.
    static const std::array<std::uint8_t, 256 * 256> straight = [] {
        std::array<std::uint8_t, 256 * 256> t{};
        // Alpha 0 is left out to avoid dividing by zero. Adding a / 2 rounds to nearest, so c = 64
        // under a = 128 gives 128, and a channel larger than its alpha is capped at 255.
        for (std::uint32_t a = 1; a < 256; ++a)
            for (std::uint32_t c = 0; c < 256; ++c)
                t[a * 256 + c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        return t;
    }();
    eachTranslucent(px, [](std::uint32_t p, std::uint32_t a) {
        const std::uint8_t* un = straight.data() + a * 256;  // all zero for a == 0
        return (a << 24) | (std::uint32_t{un[(p >> 16) & 0xFF]} << 16) | (std::uint32_t{un[(p >> 8) & 0xFF]} << 8) |
               un[p & 0xFF];
    });
}

void premultiply(const PixelView& px) {
    auto times = [](std::uint32_t c, std::uint32_t a) {
        // Avoids a division per channel: 200 under alpha 128 gives 25728, and after the shifts
        // 100.
        const std::uint32_t t = c * a + 128;
        return (t + (t >> 8)) >> 8;  // c * a / 255, rounded
    };
    eachTranslucent(px, [&](std::uint32_t p, std::uint32_t a) {
        return (a << 24) | (times((p >> 16) & 0xFF, a) << 16) | (times((p >> 8) & 0xFF, a) << 8) | times(p & 0xFF, a);
    });
}

bool isOpaque(const PixelView& px) {
    for (int y = 0; y < px.height; ++y) {
        const std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    // A raster without pixels does not count as opaque.
    return px.width > 0 && px.height > 0;
}

void applyColorTransformStraight(const PixelView& px, const ColorTransform& ct, bool withAlpha) {
    for (int y = 0; y < px.height; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x) {
            const std::uint32_t p = row[x];
            double a = (p >> 24), r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (withAlpha) a = a * ct.alphaMultiplier + ct.alphaOffset;
            // Channels and offsets are both on the 0 to 255 scale here, so 200 * 0.5 + 30 gives
            // 130; pack clamps whatever leaves the range.
            r = r * ct.redMultiplier + ct.redOffset;
            g = g * ct.greenMultiplier + ct.greenOffset;
            b = b * ct.blueMultiplier + ct.blueOffset;
            row[x] = pack(a / 255, r / 255, g / 255, b / 255);
        }
    }
}

void applyColorTransformPremultiplied(const PixelView& px, const ColorTransform& ct) {
    for (int y = 0; y < px.height; ++y) {
        std::uint32_t* row = px.row(y);
        for (int x = 0; x < px.width; ++x) {
            const std::uint32_t p = row[x];
            const double a = (p >> 24) / 255.0;
            // A fully transparent pixel can become visible only through a positive alpha offset.
            if (a <= 0 && ct.alphaOffset <= 0) continue;
            // The transform applies to straight colour, so the alpha is divided out first; a
            // transparent pixel has no colour to recover and counts as black.
            auto straight = [a](std::uint32_t c) { return a > 0 ? (c / 255.0) / a : 0.0; };
            double r = straight((p >> 16) & 0xFF), g = straight((p >> 8) & 0xFF), b = straight(p & 0xFF);
            const double na = std::clamp(a * ct.alphaMultiplier + ct.alphaOffset / 255, 0.0, 1.0);
            r = std::clamp(r * ct.redMultiplier + ct.redOffset / 255, 0.0, 1.0);
            g = std::clamp(g * ct.greenMultiplier + ct.greenOffset / 255, 0.0, 1.0);
            b = std::clamp(b * ct.blueMultiplier + ct.blueOffset / 255, 0.0, 1.0);
            // Multiplying by the new, clamped alpha keeps each channel no larger than the alpha,
            // as premultiplied pixels require.
            row[x] = pack(na, r * na, g * na, b * na);
        }
    }
}

std::shared_ptr<const std::vector<PixelRect>> shownParts(const PixelView& px, int tile) {
    if (tile <= 0 || static_cast<long long>(px.width) * px.height < 256LL * 256) return nullptr;
    const int cols = (px.width + tile - 1) / tile, rows = (px.height + tile - 1) / tile;
    const PixelRect whole{0, 0, px.width, px.height};
    auto tileRect = [&](int c, int r) { return PixelRect{c * tile, r * tile, tile, tile}.intersected(whole); };
    const long long limit = static_cast<long long>(px.width) * px.height / 2;
    // The tiles that hold a pixel that shows, each searched until one does: a raster that mostly
    // shows costs little before it is found to.
    std::vector<char> holds(static_cast<std::size_t>(cols) * rows, 0);
    long long held = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const PixelRect t = tileRect(c, r);
            bool any = false;
            for (int y = t.y; y < t.bottom() && !any; ++y) {
                const std::uint32_t* row = px.row(y);
                for (int x = t.x; x < t.right(); ++x)
                    if (row[x] >> 24) {
                        any = true;
                        break;
                    }
            }
            if (!any) continue;
            holds[static_cast<std::size_t>(r) * cols + c] = 1;
            held += t.area();
            if (held > limit) return nullptr;  // most of it shows: its whole area will do
        }
    // Each group of touching tiles (a confetti piece, or a few close together) is one part: the box of
    // its pixels that show, grown by the reach of a scaled copy's filter, which spreads each pixel
    // that far, so the parts hold every output pixel the raster changes.
    constexpr int reach = 2;
    constexpr std::size_t kMostParts = 64;
    auto parts = std::make_shared<std::vector<PixelRect>>();
    std::vector<int> stack;
    for (int start = 0; start < cols * rows; ++start) {
        if (holds[start] != 1) continue;
        holds[start] = 2;
        stack.assign(1, start);
        int l = px.width, t = px.height, rgt = 0, btm = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int c = at % cols, r = at / cols;
            const PixelRect tr = tileRect(c, r);
            for (int y = tr.y; y < tr.bottom(); ++y) {
                const std::uint32_t* row = px.row(y);
                for (int x = tr.x; x < tr.right(); ++x)
                    if (row[x] >> 24) {
                        l = std::min(l, x);
                        rgt = std::max(rgt, x + 1);
                        t = std::min(t, y);
                        btm = std::max(btm, y + 1);
                    }
            }
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nc = c + dc, nr = r + dr;
                    if (nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
                    const int n = nr * cols + nc;
                    if (holds[n] != 1) continue;
                    holds[n] = 2;
                    stack.push_back(n);
                }
        }
        parts->push_back(PixelRect{l - reach, t - reach, rgt - l + 2 * reach, btm - t + 2 * reach}.intersected(whole));
        // Many scattered specks: coarser tiles gather them into fewer, larger parts.
        if (parts->size() > kMostParts) return shownParts(px, tile * 2);
    }
    // Parts whose reach overlaps are joined, so that no pixel lies in two.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < parts->size() && !joined; ++i)
            for (std::size_t k = i + 1; k < parts->size() && !joined; ++k)
                if ((*parts)[i].intersects((*parts)[k])) {
                    (*parts)[i] = (*parts)[i].united((*parts)[k]);
                    parts->erase(parts->begin() + static_cast<long>(k));
                    joined = true;
                }
    }
    long long area = 0;
    for (const auto& p : *parts) area += p.area();
    if (area > limit) return nullptr;
    return parts;
}

}  // namespace lullen::engine
