#pragma once
// Points, rectangles and 2-D affine matrices in stage units.
#include <algorithm>
#include <cmath>

namespace lullen::engine {

/// A point in some coordinate space.
struct Point {
    double x = 0, y = 0;
};

/// An axis-aligned rectangle; empty when width or height is not positive.
struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool contains(double px, double py) const { return px >= x && px <= right() && py >= y && py <= bottom(); }
    /// True when the rectangles share some area or touch (as bounding-rectangle hit tests count it).
    bool intersects(const Rect& o) const {
        if (empty() || o.empty()) return false;
        return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    /// The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

/// Affine matrix [a c tx; b d ty]; points map as x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this * o: first o, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// Bounding rectangle of a transformed rectangle.
    Rect map(const Rect& r) const {
        if (r.empty()) return {};
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    /// Largest stretch the matrix applies along either axis (for choosing raster resolution).
    double maxScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }
};

}  // namespace lullen::engine
