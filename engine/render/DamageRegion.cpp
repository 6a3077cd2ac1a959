#include "engine/render/DamageRegion.h"

#include <algorithm>
#include <limits>

namespace lullen::engine {

PixelRect PixelRect::united(const PixelRect& o) const {
    // An empty rectangle's position is ignored; otherwise it would stretch the union towards a
    // place that holds no pixels.
    if (empty()) return o;
    if (o.empty()) return *this;
    const int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

PixelRect PixelRect::intersected(const PixelRect& o) const {
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

void DamageRegion::add(PixelRect r) {
    // The default limit starts at (0, 0), so {-5, 0, 10, 10} is kept as {0, 0, 5, 10}.
    r = r.intersected(limit_);
    if (r.empty()) return;
    for (const auto& have : rects_)
        if (have.contains(r)) return;
    rects_.push_back(r);
    merge();
}

bool DamageRegion::growToHold(const PixelRect& r) {
    const PixelRect clipped = r.intersected(limit_);
    bool grew = false;
    for (auto& have : rects_) {
        // An empty clip meets nothing, so it falls out here too.
        if (!have.intersects(clipped) || have.contains(clipped)) continue;
        have = have.united(clipped);
        grew = true;
    }
    if (grew) merge();
    return grew;
}

void DamageRegion::merge() {
    // Join overlapping pairs until none overlap; a union of two overlapping rectangles may meet a
    // third, hence the restart.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects_.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < rects_.size() && !joined; ++j) {
                const PixelRect u = rects_[i].united(rects_[j]);
                // Overlapping rectangles are joined (no pixel is drawn twice), and so are two whose
                // union adds little; two that only touch at a corner (scattered pieces) stay apart.
                if (rects_[i].intersects(rects_[j]) || u.area() <= (rects_[i].area() + rects_[j].area()) * 5 / 4) {
                    rects_[i] = u;
                    rects_.erase(rects_.begin() + static_cast<long>(j));
                    joined = true;
                }
            }
    }
    while (static_cast<int>(rects_.size()) > maxRects_) {
        // Too many: join the pair whose union wastes the least.
        std::size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects_.size(); ++i)
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                const long long waste = rects_[i].united(rects_[j]).area() - rects_[i].area() - rects_[j].area();
                if (waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        rects_[bi] = rects_[bi].united(rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<long>(bj));
        merge();
    }
}

long long DamageRegion::area() const {
    long long a = 0;
    for (const auto& r : rects_) a += r.area();
    return a;
}

bool DamageRegion::intersects(const PixelRect& r) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const PixelRect& have) { return have.intersects(r); });
}

}  // namespace lullen::engine
