// Conversions between Image and Cairo's premultiplied ARGB32 surfaces, for drawing pictures with Cairo.
#pragma once

#include <cairo.h>

#include <optional>

#include "platform/images/Image.h"

namespace lullen::platform {

/// A new ARGB32 image surface holding the picture (premultiplied); the caller destroys it. Null on failure.
cairo_surface_t* createCairoSurface(const Image& image);

/// The picture held by an ARGB32 or RGB24 image surface, un-premultiplied; nothing for other surfaces.
std::optional<Image> imageFromCairoSurface(cairo_surface_t* surface);

}  // namespace lullen::platform
