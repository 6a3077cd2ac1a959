#pragma once
// Draws a parsed SVG drawing with Cairo, in the drawing's user units (its viewBox coordinates).
#include "engine/svg/SvgDocument.h"

typedef struct _cairo cairo_t;

namespace lullen::engine::svg {

/// Paints `doc` into `cr` under the current transform and clip; leaves the context's state as it was.
void paintSvg(cairo_t* cr, const Document& doc);

}  // namespace lullen::engine::svg
