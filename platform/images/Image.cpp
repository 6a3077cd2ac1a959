/*
 * Holds the size rules for pictures and the two operations that go through Cairo, scaling and PNG
 * encoding. Both check the picture first, copy it into a premultiplied surface, let Cairo work on
 * that and release every surface before reporting the outcome. Failures come back as an Outcome
 * with a text, while a filled picture of a refused size is simply left empty and invalid.
 */
#include "platform/images/Image.h"

#include <cairo.h>

#include <string>

#include "platform/images/CairoImage.h"

namespace lullen::platform {

namespace {

// Both the sides and the area are limited: 8192 x 4096 is exactly 2^25 pixels and passes, 8192 x
// 4097 does not.
bool sizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           std::int64_t{width} * height <= kMaxImagePixels;
}

// Cairo hands over the PNG in pieces, so each call appends to the vector passed as closure.
cairo_status_t appendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

bool fullyOpaque(const Image& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) return false;
    }
    return true;
}

}  // namespace

Image Image::filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    Image image;
    // The empty 0 x 0 picture returned here fails isValid(), which is how a caller notices the
    // refusal.
    if (!sizeAllowed(width, height)) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = r;
        image.pixels[i + 1] = g;
        image.pixels[i + 2] = b;
        image.pixels[i + 3] = a;
    }
    return image;
}

bool Image::isValid() const {
    // The size test comes first, so a negative side is never cast to an unsigned size.
    return sizeAllowed(width, height) && pixels.size() == static_cast<std::size_t>(width) * height * 4;
}

Outcome<Image> scaleImage(const Image& image, int width, int height) {
    if (!image.isValid()) return Outcome<Image>::failure("cannot scale an invalid picture");
    if (!sizeAllowed(width, height)) {
        return Outcome<Image>::failure("cannot scale to " + std::to_string(width) + " x " + std::to_string(height));
    }
    cairo_surface_t* source = createCairoSurface(image);
    if (source == nullptr) return Outcome<Image>::failure("cannot make a drawing surface");
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(target);
    // The factor is new size over old, so 100 to 50 pixels gives 0.5. It must be set before the
    // source, because Cairo fixes the source pattern to the transformation in force when it is
    // set.
    cairo_scale(cr, static_cast<double>(width) / image.width, static_cast<double>(height) / image.height);
    cairo_set_source_surface(cr, source, 0, 0);
    // Filter and extend mode belong to the pattern that the call above created, so they can only
    // be set after it.
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    // A context keeps its first error, so this one check also covers a target that could not be
    // created.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(source);
    std::optional<Image> scaled;
    if (status == CAIRO_STATUS_SUCCESS) scaled = imageFromCairoSurface(target);
    cairo_surface_destroy(target);
    if (!scaled) {
        return Outcome<Image>::failure(std::string("scaling failed: ") + cairo_status_to_string(status));
    }
    return Outcome<Image>::success(std::move(*scaled));
}

Outcome<std::vector<std::uint8_t>> encodePng(const Image& image) {
    using Result = Outcome<std::vector<std::uint8_t>>;
    if (!image.isValid()) return Result::failure("cannot encode an invalid picture");
    cairo_surface_t* surface = createCairoSurface(image);
    if (surface == nullptr) return Result::failure("cannot make a drawing surface");
    // A fully opaque picture is written from the same pixel words viewed as RGB24, which Cairo stores without alpha.
    cairo_surface_t* opaque = nullptr;
    if (fullyOpaque(image)) {
        // This surface borrows the pixels of the first one instead of copying them. Alpha 255
        // leaves colours unchanged by premultiplying, so the words are already right for RGB24.
        opaque =
            cairo_image_surface_create_for_data(cairo_image_surface_get_data(surface), CAIRO_FORMAT_RGB24, image.width,
                                                image.height, cairo_image_surface_get_stride(surface));
    }
    std::vector<std::uint8_t> bytes;
    cairo_status_t status =
        cairo_surface_write_to_png_stream(opaque != nullptr ? opaque : surface, appendToVector, &bytes);
    // The borrowing surface goes first, while the pixels it points at still exist.
    if (opaque != nullptr) cairo_surface_destroy(opaque);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return Result::failure(std::string("PNG encoding failed: ") + cairo_status_to_string(status));
    }
    return Result::success(std::move(bytes));
}

}  // namespace lullen::platform
