#pragma once
// SVG path data (the `d` attribute) and point lists (`points`), read into Cairo-ready segments.
#include <string_view>

#include "engine/svg/SvgDocument.h"

namespace lullen::engine::svg {

/// Reads path data with every command of SVG 1.1 (M L H V C S Q T A Z, absolute and relative);
/// throws std::invalid_argument saying what is wrong and where.
PathData parsePathData(std::string_view d);

/// Reads a `points` list (pairs of numbers) as a polyline, closed for a polygon; throws
/// std::invalid_argument on a malformed or odd-length list.
PathData parsePoints(std::string_view points, bool close);

/// Appends an ellipse as four quarter-curves, starting at (cx + rx, cy) and turning towards +y.
void appendEllipse(PathData& p, double cx, double cy, double rx, double ry);

/// Appends an elliptical arc from `from` to `to` with SVG's arc parameters (angle in degrees).
void appendArc(PathData& p, Point from, double rx, double ry, double angle, bool large, bool sweep, Point to);

}  // namespace lullen::engine::svg
