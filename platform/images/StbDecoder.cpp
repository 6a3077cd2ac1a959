// Decoding with stb_image, compiled into this file only and with internal linkage so it clashes with no other copy.
#include <algorithm>
#include <climits>
#include <string>

#include "platform/images/Image.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wunused-parameter"
// stb copies zero bytes from a null buffer for a PNG whose first data chunk is empty, which is harmless
// but undefined: that one check is left out for the library's code.
#ifdef __clang__
#pragma clang attribute push(__attribute__((no_sanitize("nonnull-attribute"))), apply_to = function)
#endif
#include <stb/stb_image.h>
#ifdef __clang__
#pragma clang attribute pop
#endif
#pragma GCC diagnostic pop

namespace lullen::platform {

namespace {

// Whether every chunk of a PNG lies within the bytes given. stb grows its buffer to a chunk's stated length
// before it reads the chunk, so a hundred bytes that claim a gigabyte of data would make it allocate that.
bool pngChunksFit(std::span<const std::uint8_t> bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return true;  // not a PNG
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                                   (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length > bytes.size() - at - 12) return false;
        const bool end = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' && bytes[at + 7] == 'D';
        at += 12 + length;
        if (end) return true;
    }
    return at == bytes.size();
}

// Whether every Huffman table of a JPEG holds at most the 256 codes a table has room for. This build of stb
// trusts the counts and writes past its table for more (memory that belongs to the decoder's other fields).
bool jpegTablesFit(std::span<const std::uint8_t> bytes) {
    // stb takes any number of fill bytes before the start marker, as between markers.
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;
    if (at == 0 || at >= bytes.size() || bytes[at] != 0xD8) return true;  // not a JPEG
    ++at;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {  // coded data between markers
            ++at;
            continue;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return true;
        const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length < 2) return true;  // stb refuses it itself
        if (marker == 0xC4) {
            // Read as the decoder reads it: tables one after another while the segment's length lasts,
            // each 1 + 16 + its count of bytes, bytes past the end of the data reading as 0.
            auto byte = [&](std::size_t i) -> std::size_t { return i < bytes.size() ? bytes[i] : 0; };
            std::int64_t left = static_cast<std::int64_t>(length) - 2;
            std::size_t p = at + 4;
            while (left > 0) {
                std::size_t codes = 0;
                for (std::size_t k = 1; k <= 16; ++k) codes += byte(p + k);
                if (codes > 256) return false;
                p += 17 + codes;
                left -= static_cast<std::int64_t>(17 + codes);
            }
            if (left != 0) return true;  // the decoder refuses the segment
            at = p;
            continue;
        }
        at += 2 + length;
    }
    return true;
}

Outcome<Image> decodeWithin(std::span<const std::uint8_t> bytes, int maxSide) {
    if (bytes.empty()) return Outcome<Image>::failure("no image data");
    if (!pngChunksFit(bytes)) return Outcome<Image>::failure("a PNG chunk runs past the end of the data");
    if (!jpegTablesFit(bytes)) return Outcome<Image>::failure("a JPEG Huffman table holds more than 256 codes");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Outcome<Image>::failure("image data too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());

    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, size, &width, &height, &channels) == 0) {
        return Outcome<Image>::failure(std::string("not a PNG or JPEG image: ") + stbi_failure_reason());
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide ||
        std::int64_t{width} * height > kMaxImagePixels) {
        return Outcome<Image>::failure("image of " + std::to_string(width) + " x " + std::to_string(height) +
                                       " pixels is larger than allowed");
    }
    stbi_uc* decoded = stbi_load_from_memory(data, size, &width, &height, &channels, 4);
    if (decoded == nullptr) {
        return Outcome<Image>::failure(std::string("cannot decode the image: ") + stbi_failure_reason());
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return Outcome<Image>::success(std::move(image));
}

}  // namespace

Outcome<Image> decodeImage(std::span<const std::uint8_t> bytes) { return decodeWithin(bytes, kMaxImageSide); }

Outcome<Image> decodeServerImage(std::span<const std::uint8_t> bytes) {
    return decodeWithin(bytes, kMaxServerImageSide);
}

Outcome<Image> decodeServerPicture(std::span<const std::uint8_t> bytes, int keptSide) {
    auto decoded = decodeServerImage(bytes);
    if (!decoded.ok() || keptSide <= 0) return decoded;
    const Image& image = *decoded.value;
    const int longest = std::max(image.width, image.height);
    if (longest <= keptSide) return decoded;
    const double f = static_cast<double>(keptSide) / longest;
    const int w = std::max(1, static_cast<int>(image.width * f + 0.5));
    const int h = std::max(1, static_cast<int>(image.height * f + 0.5));
    return scaleImage(image, w, h);
}

}  // namespace lullen::platform
