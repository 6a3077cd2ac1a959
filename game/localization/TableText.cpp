#include "game/localization/TableText.h"

#include <fstream>
#include <iterator>

#include "platform/files/FileAccess.h"

namespace lullen::game {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at `pos`, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view s, std::size_t pos) {
    // The caller must pass pos below the size. The lead byte fixes the length, and only the second
    // byte ever has a narrower range than 80 to BF.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;  // no overlongs
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        // A second byte below 90 would encode a value under U+10000, which has a shorter form.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed. This must precede the reads of the
    // following bytes.
    if (pos + len > s.size()) return 0;
    const auto b1 = static_cast<unsigned char>(s[pos + 1]);
    if (b1 < lo || b1 > hi) return 0;
    for (std::size_t i = 2; i < len; ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[pos + i]))) return 0;
    }
    return len;
}

}  // namespace

std::string decodeTableBytes(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
    std::string out;
    // Only a starting capacity: a malformed byte grows to three bytes in the output.
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t len = sequenceLength(bytes, pos);
        if (len == 0) {
            // One replacement character per byte that starts no well-formed sequence.
            out += kReplacement;
            // Advancing one byte, not the expected length, keeps valid text after a broken
            // sequence. E2 82 41 gives two replacement characters and then "A".
            ++pos;
            continue;
        }
        out.append(bytes.substr(pos, len));
        pos += len;
    }
    return out;
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
    // A table is a few kilobytes: a device such as /dev/zero or a huge file is refused instead of read forever.
    constexpr std::size_t kMaxTableBytes = 4u << 20;
    auto read = platform::readRegularFile(path, kMaxTableBytes);
    if (!read.ok()) return std::nullopt;
    return std::move(*read.value);
}

std::optional<std::string> readTableFile(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    return decodeTableBytes(*bytes);
}

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t len = sequenceLength(text, pos);
        if (len == 0) return false;
        pos += len;
    }
    return true;
}

std::size_t countCharacters(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8) {
        // Each code point has exactly one byte that is not a continuation byte, so "aé" is three
        // bytes but counts as 2.
        if (!isContinuation(static_cast<unsigned char>(c))) ++n;
    }
    return n;
}

std::string_view dropLastCharacter(std::string_view utf8) {
    if (utf8.empty()) return utf8;
    // Steps back from the last byte to the lead byte of its character. For "aé" (61 C3 A9) end
    // goes from 2 to 1, leaving "a".
    std::size_t end = utf8.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(utf8[end]))) --end;
    return utf8.substr(0, end);
}

}  // namespace lullen::game
