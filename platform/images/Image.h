// Pictures in memory, decoded from PNG or JPEG bytes, scaled smoothly, and encoded as PNG.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Outcome.h"

namespace lullen::platform {

/// The largest width or height accepted for any picture.
inline constexpr int kMaxImageSide = 16384;
/// The largest number of pixels accepted for any picture (bounds memory for hostile input).
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 25;

/// A picture as straight (not premultiplied) RGBA: 4 bytes per pixel in the order red, green, blue, alpha,
/// rows top to bottom without padding, so pixels.size() == width * height * 4.
struct Image {
    int width = 0;                     ///< width in pixels
    int height = 0;                    ///< height in pixels
    std::vector<std::uint8_t> pixels;  ///< straight RGBA bytes

    /// A picture of the given size filled with one straight RGBA colour.
    static Image filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    /// Whether the size is positive, within the limits, and matches the pixel bytes.
    bool isValid() const;
    /// The four bytes of the pixel at (x, y); the coordinates must lie inside the picture.
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

/// The largest width or height of a picture that comes from a server: an icon or a banner needs no more, and
/// it bounds what one answer can make a phone hold (2048 x 2048 x 4 bytes).
inline constexpr int kMaxServerImageSide = 2048;

/// Decodes PNG or JPEG bytes. Anything else, truncated data or a picture beyond the size limits gives an error.
Outcome<Image> decodeImage(std::span<const std::uint8_t> bytes);
/// Decodes a picture received from a server: as decodeImage, and neither side may exceed kMaxServerImageSide.
/// The size is read from the header first, so an oversized picture is refused before any pixel is decoded.
Outcome<Image> decodeServerImage(std::span<const std::uint8_t> bytes);

/// Decodes a picture received from a server, as decodeServerImage, and scales it down, keeping its
/// proportions, until neither side exceeds `keptSide`: what stays in memory is what the screen can show,
/// whatever size the server sent.
Outcome<Image> decodeServerPicture(std::span<const std::uint8_t> bytes, int keptSide);

/// Scales a picture to width x height with Cairo's smooth filter, in premultiplied space so transparent pixels
/// leave no coloured fringe; edges are extended rather than faded.
Outcome<Image> scaleImage(const Image& image, int width, int height);

/// Encodes a picture as PNG with Cairo. A fully opaque picture is stored without alpha; otherwise colours of
/// partly transparent pixels pass through premultiplied form and may change by rounding.
Outcome<std::vector<std::uint8_t>> encodePng(const Image& image);

}  // namespace lullen::platform
