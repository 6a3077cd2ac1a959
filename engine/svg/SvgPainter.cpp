/*
 * Paints the flat node list of a Document onto a Cairo context by recursion. paintSvg starts at
 * node 0, and paintNode sets up a node's transform, clip, opacity group and mask before handing
 * groups to paintChildren and shapes to drawShape. Shape geometry comes from one template,
 * outline, which feeds either a Cairo path or the box that sizes a mask. A node's descendants
 * follow it directly and its end is the index just past the last of them, so stepping to a child's
 * end reaches the next sibling. Cairo state is shared all along, so paintNode brackets its changes
 * with save and restore.
 */
#include "engine/svg/SvgPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lullen::engine::svg {

namespace {

// Handle length, as a fraction of the radius, that makes one cubic curve follow a quarter circle:
// a radius of 10 puts the control points about 5.52 from the curve's ends.
constexpr double kQuarter = 0.55228474983079339840;  // 4/3 tan(pi/8)

// Relies on both structs listing the two x-axis terms, the two y-axis terms and then the offset,
// so the values pass over in order.
cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Cairo puts a context into a lasting error state when it is given a singular matrix, so callers
// test a node's transform here before cairo_transform. An overflowed or NaN determinant counts as
// singular too.
bool invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && det != 0;
}

// Whether the shape has an area or a length to draw at all.
bool drawable(const Node& n) {
    // Slots 2 and 3 are width and height for a rect and the two radii for an ellipse. A zero in
    // either drops the whole shape, its stroke included.
    switch (n.kind) {
        case NodeKind::Rect:
        case NodeKind::Ellipse:
            return n.geom[2] > 0 && n.geom[3] > 0;
        default:
            return true;
    }
}

// Emits a shape's outline to `out` (move, line, curve, close), as Cairo and the bounds both need it.
template <class Sink>
void outline(Sink& out, const Document& doc, const Node& n) {
    // The meaning of the slots depends on the kind: x, y, width, height, rx, ry for a rect; centre
    // then radii for an ellipse; the two end points for a line.
    const double* g = n.geom;
    switch (n.kind) {
        case NodeKind::Rect: {
            double x = g[0], y = g[1], w = g[2], h = g[3], rx = g[4], ry = g[5];
            // One zero radius is enough to make all the corners square.
            if (rx <= 0 || ry <= 0) {
                out.move(x, y);
                out.line(x + w, y);
                out.line(x + w, y + h);
                out.line(x, y + h);
                out.close();
                break;
            }
            // The corner arithmetic needs radii of at most half the side, which the parser
            // ensures; larger ones would make the straight edges run backwards.
            double kx = kQuarter * rx, ky = kQuarter * ry, r = x + w, b = y + h;
            // Starts just right of the top left corner and goes clockwise with y pointing down,
            // one line and one curve per corner. At rx = w / 2 the top and bottom lines shrink to
            // nothing.
            out.move(x + rx, y);
            out.line(r - rx, y);
            out.curve(r - rx + kx, y, r, y + ry - ky, r, y + ry);
            out.line(r, b - ry);
            out.curve(r, b - ry + ky, r - rx + kx, b, r - rx, b);
            out.line(x + rx, b);
            out.curve(x + rx - kx, b, x, b - ry + ky, x, b - ry);
            out.line(x, y + ry);
            out.curve(x, y + ry - ky, x + rx - kx, y, x + rx, y);
            out.close();
            break;
        }
        case NodeKind::Ellipse: {
            // Four quarter curves, starting and ending at the rightmost point.
            double cx = g[0], cy = g[1], rx = g[2], ry = g[3], kx = kQuarter * rx, ky = kQuarter * ry;
            out.move(cx + rx, cy);
            out.curve(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
            out.curve(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
            out.curve(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
            out.curve(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
            out.close();
            break;
        }
        case NodeKind::Line:
            out.move(g[0], g[1]);
            out.line(g[2], g[3]);
            break;
        case NodeKind::Polyline:
        case NodeKind::Polygon:
        case NodeKind::Path: {
            // Verbs and points are separate lists read in step: a move or line takes one point, a
            // curve three, a close none. Nothing checks the count here, so whoever fills a
            // PathData must keep the two lists matched.
            const PathData& p = doc.paths[std::size_t(n.path)];
            const Point* pt = p.points.data();
            for (PathData::Verb v : p.verbs) {
                switch (v) {
                    case PathData::Verb::Move:
                        out.move(pt->x, pt->y);
                        ++pt;
                        break;
                    case PathData::Verb::Line:
                        out.line(pt->x, pt->y);
                        ++pt;
                        break;
                    case PathData::Verb::Curve:
                        out.curve(pt[0].x, pt[0].y, pt[1].x, pt[1].y, pt[2].x, pt[2].y);
                        pt += 3;
                        break;
                    case PathData::Verb::Close:
                        out.close();
                        break;
                }
            }
            break;
        }
        default:
            break;
    }
}

// Draws outlines into a Cairo path.
struct CairoSink {
    cairo_t* cr;
    void move(double x, double y) { cairo_move_to(cr, x, y); }
    void line(double x, double y) { cairo_line_to(cr, x, y); }
    void curve(double x1, double y1, double x2, double y2, double x, double y) {
        cairo_curve_to(cr, x1, y1, x2, y2, x, y);
    }
    void close() { cairo_close_path(cr); }
};

void appendGeometry(cairo_t* cr, const Document& doc, const Node& n) {
    CairoSink sink{cr};
    outline(sink, doc, n);
}

// The exact bounds of outlines under a transform (curves at their extremes, not their control points).
struct BoundsSink {
    // Coordinates are mapped through m before they are measured. An affine map of a curve is the
    // curve of its mapped control points, so the box stays exact under rotation and skew. m may be
    // swapped between outlines while the box goes on growing.
    Matrix m;
    // Starts inside out, so the first point added sets all four sides.
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    // The current point and the start of the current subpath, both already transformed.
    Point last, start;
    void add(Point p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    void move(double x, double y) { add(last = start = m.apply({x, y})); }
    void line(double x, double y) { add(last = m.apply({x, y})); }
    void curve(double ax, double ay, double bx, double by, double x, double y) {
        Point p0 = last, p1 = m.apply({ax, ay}), p2 = m.apply({bx, by}), p3 = m.apply({x, y});
        // The start point was added by the call before, so the end point and the inner extremes
        // complete the curve.
        add(p3);
        // Where the derivative of each coordinate is zero inside the curve.
        auto extremes = [&](double a0, double a1, double a2, double a3, auto at) {
            // These are the coefficients of the derivative divided by 3, a*t^2 + b*t + c. For one
            // coordinate running 0, 10, 10, 0 they are 0, -20 and 10, giving t = 0.5 and a value
            // of 7.5, where the control points alone would suggest 10.
            double a = -a0 + 3 * a1 - 3 * a2 + a3, b = 2 * (a0 - 2 * a1 + a2), c = a1 - a0;
            auto check = [&](double t) {
                if (t > 0 && t < 1) add(at(t));
            };
            // Without a usable square term the quadratic formula would divide by nearly zero, so
            // the equation is solved as a linear one; if b vanishes too, the ends already bound
            // the curve.
            if (std::fabs(a) < 1e-12) {
                if (std::fabs(b) > 1e-12) check(-c / b);
                return;
            }
            double disc = b * b - 4 * a * c;
            if (disc < 0) return;
            double r = std::sqrt(disc);
            check((-b + r) / (2 * a));
            check((-b - r) / (2 * a));
        };
        auto at = [&](double t) {
            double u = 1 - t, k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
            return Point{k0 * p0.x + k1 * p1.x + k2 * p2.x + k3 * p3.x, k0 * p0.y + k1 * p1.y + k2 * p2.y + k3 * p3.y};
        };
        extremes(p0.x, p1.x, p2.x, p3.x, at);
        extremes(p0.y, p1.y, p2.y, p3.y, at);
        last = p3;
    }
    // Adds no point, since the start is already in the box, but a curve that follows directly must
    // begin from there.
    void close() { last = start; }
    // True until a point is added. A single point or a straight horizontal line has zero extent
    // yet is not empty.
    bool empty() const { return !(x1 >= x0 && y1 >= y0); }
};

// Adds the geometry of `index` and what it holds to `out`, `m` taking the node's parent space to
// the space measured in (the bounding box, without strokes, that objectBoundingBox units refer to).
void addBounds(BoundsSink& out, const Document& doc, std::int32_t index, const Matrix& m) {
    const Node& n = doc.nodes[std::size_t(index)];
    if (n.kind == NodeKind::Hidden) return;
    // The right-hand factor applies first, so the node's own transform acts before those of its
    // ancestors.
    Matrix here = n.hasTransform ? m * n.transform : m;
    if (n.kind == NodeKind::Group) {
        for (std::int32_t c = index + 1; c < n.end; c = doc.nodes[std::size_t(c)].end) addBounds(out, doc, c, here);
        return;
    }
    if (!drawable(n)) return;
    // The sink's matrix is borrowed for this shape alone, so the box gathers points from
    // differently transformed nodes in one space.
    Matrix saved = out.m;
    out.m = here;
    outline(out, doc, n);
    out.m = saved;
}

void drawShape(cairo_t* cr, const Document& doc, const Node& n) {
    if (!drawable(n)) return;
    cairo_new_path(cr);
    appendGeometry(cr, doc, n);
    // A line encloses no area, so only its stroke can show.
    if (n.fill.on && n.kind != NodeKind::Line) {
        cairo_set_source_rgba(cr, n.fill.r, n.fill.g, n.fill.b, n.fill.a);
        cairo_set_fill_rule(cr, n.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        // Keeps the path for the stroke, which is painted over the fill.
        cairo_fill_preserve(cr);
    }
    if (n.stroke.on && n.strokeWidth > 0) {
        cairo_set_source_rgba(cr, n.stroke.r, n.stroke.g, n.stroke.b, n.stroke.a);
        cairo_set_line_width(cr, n.strokeWidth);
        // The codes are those the parser assigns: 0 butt, 1 round, 2 square, and for joins 0
        // miter, 1 round, 2 bevel.
        cairo_set_line_cap(cr, n.cap == 1   ? CAIRO_LINE_CAP_ROUND
                               : n.cap == 2 ? CAIRO_LINE_CAP_SQUARE
                                            : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, n.join == 1   ? CAIRO_LINE_JOIN_ROUND
                                : n.join == 2 ? CAIRO_LINE_JOIN_BEVEL
                                              : CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, n.miterLimit);
        if (n.dash >= 0) {
            const auto& d = doc.dashes[std::size_t(n.dash)];
            cairo_set_dash(cr, d.data(), int(d.size()), 0);
        } else {
            // Dashes belong to the context's state, so a solid stroke has to clear whatever
            // pattern was set before.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        cairo_stroke_preserve(cr);
    }
    // cairo_save and cairo_restore do not cover the current path, so a leftover would leak into
    // later drawing.
    cairo_new_path(cr);
}

// Declared early because paintNode and paintChildren call each other.
void paintNode(cairo_t* cr, const Document& doc, std::int32_t index);

void paintChildren(cairo_t* cr, const Document& doc, std::int32_t index) {
    const Node& n = doc.nodes[std::size_t(index)];
    for (std::int32_t c = index + 1; c < n.end; c = doc.nodes[std::size_t(c)].end) paintNode(cr, doc, c);
}

// Clips to a <clipPath>'s shapes, each under its own transform, in the current user space.
void applyClip(cairo_t* cr, const Document& doc, std::int32_t clip) {
    const Node& holder = doc.nodes[std::size_t(clip)];
    cairo_new_path(cr);
    bool evenOdd = false;
    for (std::int32_t c = clip + 1; c < holder.end; c = doc.nodes[std::size_t(c)].end) {
        const Node& s = doc.nodes[std::size_t(c)];
        // A skipped shape adds nothing to the path. If no shape is left, the clip is empty and
        // hides everything drawn under it.
        if (!drawable(s) || (s.hasTransform && !invertible(s.transform))) continue;
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
        if (s.hasTransform) {
            cairo_matrix_t m = toCairo(s.transform);
            cairo_transform(cr, &m);
        }
        appendGeometry(cr, doc, s);  // the path is kept in device space, so the transform can go
        cairo_set_matrix(cr, &saved);
        evenOdd = s.evenOdd;
    }
    // A single fill rule covers the whole path, taken from the last shape added. The parser admits
    // one shape per clip path, so that is the shape's own rule.
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Intersects with the clip already in force and uses up the path; the restore or group pop
    // around the caller's drawing undoes it.
    cairo_clip(cr);
}

// Paints a <mask>'s content and turns it into an alpha mask: luminance times alpha, times `opacity`.
// The mask covers only its region, by default the masked element's bounding box grown by a tenth of
// its size on every side.
cairo_pattern_t* luminanceMask(cairo_t* cr, const Document& doc, std::int32_t mask, std::int32_t masked,
                               double opacity) {
    // Measured in the masked element's own user space: its transform is already in the context, so
    // it is left out here, while those of its descendants are applied.
    BoundsSink box;
    const Node& target = doc.nodes[std::size_t(masked)];
    if (target.kind == NodeKind::Group) {
        for (std::int32_t c = masked + 1; c < target.end; c = doc.nodes[std::size_t(c)].end)
            addBounds(box, doc, c, Matrix{});
    } else {
        outline(box, doc, target);
    }
    cairo_push_group_with_content(cr, CAIRO_CONTENT_COLOR_ALPHA);
    if (!box.empty()) {
        double w = box.x1 - box.x0, h = box.y1 - box.y0;
        // A box from 10 to 110 is 100 wide, so the region starts at 0 and is 120 wide, ending at
        // 120.
        cairo_rectangle(cr, box.x0 - w / 10, box.y0 - h / 10, w * 1.2, h * 1.2);
        cairo_clip(cr);
        // Paints the children directly because the mask node itself is Hidden and paintNode would
        // skip it. With an empty box nothing is painted, and the mask stays fully transparent.
        paintChildren(cr, doc, mask);
    }
    cairo_pattern_t* content = cairo_pop_group(cr);
    cairo_surface_t* surface = nullptr;
    cairo_pattern_get_surface(content, &surface);
    // The group's surface need not be an image in memory, so it is mapped to reach its pixels.
    cairo_surface_t* image = cairo_surface_map_to_image(surface, nullptr);
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(image);
    const unsigned char* src = cairo_image_surface_get_data(image);
    unsigned char* dst = cairo_image_surface_get_data(alpha);
    int srcStride = cairo_image_surface_get_stride(image), dstStride = cairo_image_surface_get_stride(alpha);
    if (src && dst) {
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * srcStride);
            unsigned char* out = dst + std::size_t(y) * dstStride;
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = row[x];  // premultiplied, so the luminance already carries the alpha
                // The weights add up to 1: opaque white gives 255, and white at half alpha is
                // stored as about 128 per channel and gives 128. An opacity of 0.5 halves that
                // again to 64.
                double lum = 0.2125 * ((p >> 16) & 0xFF) + 0.7154 * ((p >> 8) & 0xFF) + 0.0721 * (p & 0xFF);
                out[x] = static_cast<unsigned char>(std::lround(std::clamp(lum * opacity, 0.0, 255.0)));
            }
        }
    }
    // Tells Cairo that the pixels were written behind its back.
    cairo_surface_mark_dirty(alpha);
    double dx, dy;
    // The group's surface may cover just the clipped part of the target. Its device offset and
    // pattern matrix are copied so that the mask lines up with the content it covers.
    cairo_surface_get_device_offset(surface, &dx, &dy);
    cairo_surface_set_device_offset(alpha, dx, dy);
    cairo_surface_unmap_image(surface, image);
    cairo_pattern_t* result = cairo_pattern_create_for_surface(alpha);
    cairo_matrix_t m;
    cairo_pattern_get_matrix(content, &m);
    cairo_pattern_set_matrix(result, &m);
    // The pattern holds its own reference to the surface. The caller owns the returned pattern and
    // must destroy it.
    cairo_surface_destroy(alpha);
    cairo_pattern_destroy(content);
    return result;
}

void paintNode(cairo_t* cr, const Document& doc, std::int32_t index) {
    const Node& n = doc.nodes[std::size_t(index)];
    // Hidden nodes hold definitions, which are reached through clip and mask indices instead.
    if (n.kind == NodeKind::Hidden || n.opacity <= 0) return;
    if (n.hasTransform && !invertible(n.transform)) return;  // squashed flat: nothing shows
    cairo_save(cr);
    if (n.hasTransform) {
        cairo_matrix_t m = toCairo(n.transform);
        cairo_transform(cr, &m);
    }
    // Painting into a group first lets fill, stroke and children fade as one picture; applied
    // singly, the opacity would let overlapping parts show through each other.
    bool group = n.opacity < 1 || n.mask >= 0;
    if (group) cairo_push_group(cr);
    // Set after the node's transform, so the clip shapes lie in the element's user space. Inside a
    // group the pop drops this clip again.
    if (n.clip >= 0) applyClip(cr, doc, n.clip);
    if (n.kind == NodeKind::Group)
        paintChildren(cr, doc, index);
    else
        drawShape(cr, doc, n);
    if (group) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        if (n.mask >= 0) {
            // The mask is made unclipped, and the masked content is clipped once more as it is
            // composited: a clip's anti-aliased edge counts twice on a masked element (as the art
            // was drawn and checked), once on any other.
            cairo_pattern_t* mask = luminanceMask(cr, doc, n.mask, index, n.opacity);
            if (n.clip >= 0) applyClip(cr, doc, n.clip);
            cairo_set_source(cr, content);
            cairo_mask(cr, mask);
            cairo_pattern_destroy(mask);
        } else {
            cairo_set_source(cr, content);
            // Opacity is applied here for unmasked nodes only; for masked ones it is already
            // multiplied into the mask.
            cairo_paint_with_alpha(cr, n.opacity);
        }
        cairo_pattern_destroy(content);
    }
    cairo_restore(cr);
}

}  // namespace

// Node 0 is the root <svg>, which holds all the others. The operator is set to OVER so that the
// caller's choice does not change how shapes combine.
void paintSvg(cairo_t* cr, const Document& doc) {
    if (doc.nodes.empty()) return;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    paintNode(cr, doc, 0);
    cairo_restore(cr);
}

}  // namespace lullen::engine::svg
