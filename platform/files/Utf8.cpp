/*
 * Walks the bytes one sequence at a time, decoding each code point to check its range; empty input
 * is valid.
 */
#include "platform/files/Utf8.h"

#include <cstdint>

namespace lullen::platform {

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t code;
        std::uint32_t minimum;
        if ((b & 0xE0) == 0xC0) {
            length = 2, code = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, code = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, code = b & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end, which also keeps the reads below in bounds.
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto c = static_cast<std::uint8_t>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (c & 0x3F);
        }
        // Refuses overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past the
        // Unicode range.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace lullen::platform
