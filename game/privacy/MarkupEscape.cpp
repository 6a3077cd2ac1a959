/*
 * Walks UTF-8 text one code point at a time and builds a new string from it. Both public functions
 * step with the same strict decoder, whose result of 0 means that no well-formed sequence starts
 * at that byte. They differ in what they do then: validUtf8 substitutes U+FFFD, while escapeMarkup
 * copies the byte unchanged, so text of doubtful encoding has to go through validUtf8 first.
 */
#include "game/privacy/MarkupEscape.h"

#include <cstdint>
#include <cstdio>

namespace lullen::game {

namespace {

// The length of the well-formed sequence at `s[i]` and its code point, or 0 when none starts there.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b = byte(i);
    std::size_t n;
    char32_t min;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        n = 2, cp = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3, cp = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4, cp = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Written as a subtraction because i is below s.size() here, so it can't wrap.
    if (s.size() - i < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const std::uint8_t c = byte(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 A6 decodes to 0x26, below 0x800, so it yields 0.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool needsReference(char32_t c) {
    return (c >= 0x1 && c <= 0x8) || c == 0xB || c == 0xC || (c >= 0xE && c <= 0x1F) || (c >= 0x7F && c <= 0x84) ||
           (c >= 0x86 && c <= 0x9F);
}

}  // namespace

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = decode(text, i, cp)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // Moves one byte only, so a valid sequence right after a bad byte is still found; a
            // cut-off E2 82 gives two replacements.
            ++i;
        }
    }
    return out;
}

std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = decode(text, i, cp);
        if (n == 0) {  // not valid UTF-8: passed on as it is, byte by byte
            n = 1;
            // A failed decode can leave a partial value in cp, even that of '&'; U+FFFD matches no
            // case and needs no reference, so the raw byte is copied.
            cp = 0xFFFD;
        }
        switch (cp) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                if (needsReference(cp)) {
                    // The largest value here is 0x9F, giving "&#x9f;", which fits easily.
                    char ref[16];
                    std::snprintf(ref, sizeof ref, "&#x%x;", static_cast<unsigned>(cp));
                    out += ref;
                } else {
                    out.append(text.substr(i, n));
                }
        }
        i += n;
    }
    return out;
}

}  // namespace lullen::game
