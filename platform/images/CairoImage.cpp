/*
 * Converts pictures both ways between straight RGBA bytes and Cairo's 32-bit pixel words, whose
 * colours are already multiplied by alpha. Going in, each colour is multiplied and rounded; coming
 * back, it is divided by alpha, so a partly transparent pixel may return slightly changed. Both
 * directions walk the surface row by row using Cairo's own stride.
 */
#include "platform/images/CairoImage.h"

#include <cstring>

namespace lullen::platform {

cairo_surface_t* createCairoSurface(const Image& image) {
    if (!image.isValid()) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* base = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        // The stride counts bytes and may exceed width * 4, so the row start is found in bytes
        // before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            std::uint32_t a = p[3];
            // Premultiply with rounding: c * a / 255.
            auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            // Half-transparent example: c = 200, a = 128 gives (25600 + 127) / 255 = 100.
            row[x] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
        }
    }
    // Cairo must be told that its pixels were written directly, or it may go on using stale cached
    // contents.
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::optional<Image> imageFromCairoSurface(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return std::nullopt;
    }
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
    cairo_surface_flush(surface);
    Image image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t v = row[x];
            // RGB24 leaves the top byte unused, so its value is ignored and the pixel counts as
            // opaque.
            std::uint32_t a = format == CAIRO_FORMAT_RGB24 ? 255 : v >> 24;
            std::uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
            std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
            // Avoids dividing by zero below; a fully transparent pixel has no colour left to
            // recover.
            if (a == 0) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Reverses the multiplication: c = 100, a = 128 gives (25500 + 64) / 128 = 199, one
            // less than the 200 in the example above. The cap handles words whose colour exceeds
            // their alpha.
            auto straight = [a](std::uint32_t c) {
                std::uint32_t s = (c * 255 + a / 2) / a;
                return static_cast<std::uint8_t>(s > 255 ? 255 : s);
            };
            p[0] = straight(r);
            p[1] = straight(g);
            p[2] = straight(b);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

}  // namespace lullen::platform
