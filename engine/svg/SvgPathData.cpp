/*
 * Turns the text of path data and point lists into a PathData, a row of verbs with the points they
 * use. A Reader steps through the text while parsePathData tracks the current point, the subpath's
 * start and the last control point, making relative coordinates absolute on the way. Quadratic
 * curves, arcs and ellipses become cubics, so the result holds just moves, lines, cubics and
 * closes. Malformed text ends in std::invalid_argument, and no partial path is returned.
 */
#include "engine/svg/SvgPathData.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/svg/SvgNumbers.h"

namespace lullen::engine::svg {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The control distance of a quarter circle drawn as one cubic: 4/3 tan(pi/8).
constexpr double kQuarter = 0.55228474983079339840;

// Verbs and points are separate lists kept in step: a move or a line adds one point, a curve
// three, a close none. Code that walks the verbs has to take points by the same counts.
void moveTo(PathData& p, Point a) {
    p.verbs.push_back(PathData::Verb::Move);
    p.points.push_back(a);
}
void lineTo(PathData& p, Point a) {
    p.verbs.push_back(PathData::Verb::Line);
    p.points.push_back(a);
}
void curveTo(PathData& p, Point c1, Point c2, Point a) {
    p.verbs.push_back(PathData::Verb::Curve);
    p.points.insert(p.points.end(), {c1, c2, a});
}
void closePath(PathData& p) { p.verbs.push_back(PathData::Verb::Close); }

// Positions count from 0 inside the reader and from 1 in the message, so a fault at pos 0 is
// reported at character 1.
[[noreturn]] void fail(const std::string& what, std::size_t pos) {
    throw std::invalid_argument(what + " at character " + std::to_string(pos + 1));
}

// A cursor over text it does not own, so the text must outlive it.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool atEnd() {
        skipSeparators(s_, pos_, false);
        return pos_ >= s_.size();
    }
    std::size_t pos() const { return pos_; }
    char peek() const { return s_[pos_]; }
    // Does not check for the end: call it only after atEnd() has returned false.
    char take() { return s_[pos_++]; }
    // Whether a number (an argument of the current command) comes next.
    bool numberNext() {
        skipSeparators(s_, pos_);
        if (pos_ >= s_.size()) return false;
        char c = s_[pos_];
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }
    double number() {
        skipSeparators(s_, pos_);
        double v;
        // The finite check also refuses a number that was read but does not fit a double.
        if (!readNumber(s_, pos_, v) || !std::isfinite(v)) fail("a number expected", pos_);
        return v;
    }
    // Takes exactly one digit, because flags may be written without separators: in "0150 20" the
    // flags are 0 and 1 and x is 50, where number() would have swallowed "0150" whole.
    bool flag() {
        skipSeparators(s_, pos_);
        if (pos_ < s_.size() && (s_[pos_] == '0' || s_[pos_] == '1')) return s_[pos_++] == '1';
        fail("an arc flag (0 or 1) expected", pos_);
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

void appendEllipse(PathData& p, double cx, double cy, double rx, double ry) {
    // Distance of the control points from each quarter's ends, along the tangent: a radius of 10
    // gives about 5.52.
    double kx = kQuarter * rx, ky = kQuarter * ry;
    moveTo(p, {cx + rx, cy});
    curveTo(p, {cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    curveTo(p, {cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    curveTo(p, {cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    curveTo(p, {cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    closePath(p);
}

// Works in a frame turned by the angle, with the chord's midpoint as origin: finds the centre
// there, turns it back, then walks from the start angle in cubic pieces. For a unit circle from
// (1,0) to (0,1) with sweep set and large clear, k is 1, the centre (0,0), theta 0 and delta a
// quarter turn, which takes one cubic.
void appendArc(PathData& p, Point from, double rx, double ry, double angle, bool large, bool sweep, Point to) {
    // Endpoint to centre parameterisation, with out-of-range radii scaled up to fit.
    if (from.x == to.x && from.y == to.y) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0) {
        lineTo(p, to);
        return;
    }
    double phi = angle * kPi / 180, cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1, the ellipse is too small to reach both ends. Radius 1 over a chord of 10 gives
    // lambda 25, so both radii grow fivefold to 5 and the centre falls on the chord's midpoint.
    if (lambda > 1) {
        double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can leave num slightly below zero after the radii were scaled up; k is then 0
    // instead of the root of a negative number.
    double k = den > 0 && num > 0 ? std::sqrt(num / den) : 0;
    // Two ellipses fit the ends, with centres on opposite sides of the chord; the sign of k picks
    // the one that agrees with both flags.
    if (large == sweep) k = -k;
    double cxp = k * rx * y1 / ry, cyp = -k * ry * x1 / rx;
    double cx = cosPhi * cxp - sinPhi * cyp + (from.x + to.x) / 2;
    double cy = sinPhi * cxp + cosPhi * cyp + (from.y + to.y) / 2;
    double ux = (x1 - cxp) / rx, uy = (y1 - cyp) / ry, vx = (-x1 - cxp) / rx, vy = (-y1 - cyp) / ry;
    double theta = std::atan2(uy, ux);
    double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    // atan2 gives the shorter way round, so a full turn is added or taken off when its sign
    // disagrees with the sweep direction.
    if (sweep && delta < 0) delta += 2 * kPi;
    if (!sweep && delta > 0) delta -= 2 * kPi;
    // Coordinates near double's limits overflow on the way to the centre: such an arc is drawn as its chord.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(theta) ||
        !std::isfinite(delta)) {
        lineTo(p, to);
        return;
    }
    // Pieces of at most a quarter turn, each one cubic.
    int n = std::max(1, int(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-7)));
    double step = delta / n, t = 4.0 / 3.0 * std::tan(step / 4);
    // Takes a point of the unit circle to the ellipse: scaled by the radii, turned by the angle,
    // moved to the centre.
    auto map = [&](double u, double v) {
        return Point{cx + rx * cosPhi * u - ry * sinPhi * v, cy + rx * sinPhi * u + ry * cosPhi * v};
    };
    for (int i = 0; i < n; ++i) {
        double a0 = theta + i * step, a1 = a0 + step;
        double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        // The last piece ends on the given point itself, not a computed one, so the path meets the
        // caller's current point without rounding drift.
        Point end = i == n - 1 ? to : map(c1, s1);
        curveTo(p, map(c0 - t * s0, s0 + t * c0), map(c1 + t * s1, s1 - t * c1), end);
    }
}

PathData parsePathData(std::string_view d) {
    PathData p;
    Reader r(d);
    Point cur, start, lastControl;
    char last = 0;  // the previous command (upper case), for S and T
    while (!r.atEnd()) {
        std::size_t at = r.pos();
        char c = r.take();
        char up = char(c >= 'a' && c <= 'z' ? c - 32 : c);
        bool rel = c != up;
        // Since a move always adds a verb, an empty list means no move has been read yet.
        if (p.verbs.empty() && up != 'M') fail("path data must start with a move", at);
        if (up == 'Z') {
            closePath(p);
            // Drawing after a close goes on from the subpath's start: "M1 1 L5 1 Z l1 0" ends at
            // (2,1).
            cur = start;
            last = 'Z';
            continue;
        }
        if (std::string_view("MLHVCSQTA").find(up) == std::string_view::npos)
            fail(std::string("unknown path command '") + c + "'", at);
        bool first = true;
        // The body runs before numberNext() is asked, so a command without arguments fails in
        // number(). Further argument sets repeat the command, and base is taken anew for each: "l1
        // 2 3 4" from the origin reaches (1,2), then (4,6).
        do {
            Point base = rel ? cur : Point{};
            switch (up) {
                case 'M':
                case 'L': {
                    double x = r.number(), y = r.number();
                    Point a{base.x + x, base.y + y};
                    if (up == 'M' && first) {
                        moveTo(p, a);
                        start = a;
                    } else {
                        lineTo(p, a);  // pairs after a move's first are lines
                    }
                    cur = a;
                    break;
                }
                case 'H': {
                    double x = r.number();
                    cur = {rel ? cur.x + x : x, cur.y};
                    lineTo(p, cur);
                    break;
                }
                case 'V': {
                    double y = r.number();
                    cur = {cur.x, rel ? cur.y + y : y};
                    lineTo(p, cur);
                    break;
                }
                case 'C':
                case 'S': {
                    Point c1;
                    if (up == 'C') {
                        double x = r.number(), y = r.number();
                        c1 = {base.x + x, base.y + y};
                    } else {
                        // Mirrors the last control point in the current point, so the join is
                        // smooth: control (8,3) with current point (10,0) gives (12,-3). After any
                        // other command lastControl is stale, and the current point serves
                        // instead.
                        c1 = last == 'C' || last == 'S' ? Point{2 * cur.x - lastControl.x, 2 * cur.y - lastControl.y}
                                                        : cur;
                    }
                    double x2 = r.number(), y2 = r.number(), x = r.number(), y = r.number();
                    Point c2{base.x + x2, base.y + y2}, a{base.x + x, base.y + y};
                    curveTo(p, c1, c2, a);
                    lastControl = c2;
                    cur = a;
                    break;
                }
                case 'Q':
                case 'T': {
                    Point q;
                    if (up == 'Q') {
                        double x = r.number(), y = r.number();
                        q = {base.x + x, base.y + y};
                    } else {
                        q = last == 'Q' || last == 'T' ? Point{2 * cur.x - lastControl.x, 2 * cur.y - lastControl.y}
                                                       : cur;
                    }
                    double x = r.number(), y = r.number();
                    Point a{base.x + x, base.y + y};
                    // The same curve as a cubic, each control point two thirds of the way from an
                    // end to q: (0,0), q (3,3), (6,0) gives controls (2,2) and (4,2).
                    curveTo(p, {cur.x + 2.0 / 3.0 * (q.x - cur.x), cur.y + 2.0 / 3.0 * (q.y - cur.y)},
                            {a.x + 2.0 / 3.0 * (q.x - a.x), a.y + 2.0 / 3.0 * (q.y - a.y)}, a);
                    // Keeps the quadratic's own control point, not the cubic's, since a following
                    // T mirrors that one.
                    lastControl = q;
                    cur = a;
                    break;
                }
                case 'A': {
                    double rx = r.number(), ry = r.number(), angle = r.number();
                    bool large = r.flag(), sweep = r.flag();
                    double x = r.number(), y = r.number();
                    Point a{base.x + x, base.y + y};
                    appendArc(p, cur, rx, ry, angle, large, sweep, a);
                    cur = a;
                    break;
                }
            }
            // A move's later pairs are lines, so S and T after them see a line.
            last = up == 'M' ? 'L' : up;
            first = false;
        } while (r.numberNext());
    }
    return p;
}

PathData parsePoints(std::string_view points, bool close) {
    PathData p;
    Reader r(points);
    while (!r.atEnd()) {
        double x = r.number();
        // Asked before reading y, so an odd count such as "1,2 3" gets its own message.
        if (r.atEnd()) fail("a point without its y", r.pos());
        double y = r.number();
        if (p.verbs.empty())
            moveTo(p, {x, y});
        else
            lineTo(p, {x, y});
    }
    if (p.verbs.empty()) throw std::invalid_argument("no points");
    if (close) closePath(p);
    return p;
}

}  // namespace lullen::engine::svg
