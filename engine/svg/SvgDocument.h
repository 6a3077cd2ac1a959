#pragma once
// The parsed form of an SVG drawing: a flat, immutable list of drawing nodes in document order, with
// every inherited property already resolved, so painting it needs no lookups and no styling.
#include <cstdint>
#include <vector>

#include "engine/display/Geometry.h"

namespace lullen::engine::svg {

/// A path as Cairo draws it: absolute move, line and cubic segments (arcs and quadratics converted).
struct PathData {
    enum class Verb : std::uint8_t { Move, Line, Curve, Close };
    std::vector<Verb> verbs;
    std::vector<Point> points;  ///< one per Move and Line, three per Curve, none per Close
};

/// A solid colour, or none.
struct Paint {
    bool on = false;
    float r = 0, g = 0, b = 0, a = 1;  ///< straight (not premultiplied), 0..1
};

/// What a node is: a container or a basic shape.
enum class NodeKind : std::uint8_t {
    Group,     ///< <svg> or <g>: draws its children
    Hidden,    ///< <defs>, <clipPath>, <mask>: never drawn where it stands
    Rect,      ///< geom: x, y, width, height, rx, ry
    Ellipse,   ///< geom: cx, cy, rx, ry (<circle> too)
    Line,      ///< geom: x1, y1, x2, y2
    Polyline,  ///< path: the points, open
    Polygon,   ///< path: the points, closed
    Path,      ///< path: the path data
};

/// One element. Containers hold the nodes after them up to `end`.
struct Node {
    NodeKind kind = NodeKind::Group;
    std::uint8_t cap = 0;   ///< 0 butt, 1 round, 2 square
    std::uint8_t join = 0;  ///< 0 miter, 1 round, 2 bevel
    bool evenOdd = false;   ///< fill-rule (clip-rule inside a clipPath)
    bool hasTransform = false;
    std::int32_t end = 0;    ///< one past the last descendant
    std::int32_t clip = -1;  ///< index of the <clipPath> node applied, or -1
    std::int32_t mask = -1;  ///< index of the <mask> node applied, or -1
    std::int32_t path = -1;  ///< index into Document::paths, or -1
    std::int32_t dash = -1;  ///< index into Document::dashes, or -1
    float opacity = 1;
    float strokeWidth = 1;
    float miterLimit = 4;
    Paint fill, stroke;  ///< opacities folded into their alpha
    double geom[6] = {};
    Matrix transform;
};

/// A whole drawing: its viewBox and its nodes (node 0 is the <svg> element).
struct Document {
    Rect viewBox;
    std::vector<Node> nodes;
    std::vector<PathData> paths;
    std::vector<std::vector<double>> dashes;

    /// Approximate heap bytes held (for measuring what keeping documents costs).
    std::size_t bytes() const;
};

}  // namespace lullen::engine::svg
