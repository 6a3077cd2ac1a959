/*
 * Converts between a text and its counted byte form, and adds reading and writing on top of the
 * plain file functions. Both directions check UTF-8 and the length, so a text that encodes also
 * decodes to itself.
 */
#include "platform/files/CountedTextFile.h"

#include <cstdio>

#include "platform/files/FileAccess.h"
#include "platform/files/Utf8.h"
#include "platform/log/Log.h"

namespace lullen::platform {

std::optional<std::string> decodeCountedText(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) return std::nullopt;
    // High byte first: 0x01 0x2C gives 256 + 44 = 300.
    std::size_t count = (std::size_t{bytes[0]} << 8) | bytes[1];
    // The subtraction cannot wrap, since at least two bytes are known to be there. Comparing count
    // + 2 with != instead would refuse files with trailing bytes.
    if (count > bytes.size() - 2) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes.data() + 2), count);
    if (!isValidUtf8(text)) return std::nullopt;
    return text;
}

std::optional<std::vector<std::uint8_t>> encodeCountedText(std::string_view text) {
    if (text.size() > kCountedTextMaxBytes || !isValidUtf8(text)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() + 2);
    bytes.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    bytes.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

std::optional<std::string> readCountedText(const std::filesystem::path& folder, std::string_view name) {
    ReadResult read = readFileBytes(folder, name);
    switch (read.status) {
        case ReadStatus::missing:
            // A missing file is a normal empty text, so callers can tell it from a damaged one,
            // which gives nothing.
            return std::string();
        case ReadStatus::failed:
            return std::nullopt;
        case ReadStatus::ok:
            break;
    }
    return decodeCountedText(read.bytes);
}

bool writeCountedText(const std::filesystem::path& folder, std::string_view name, std::string_view text) {
    auto bytes = encodeCountedText(text);
    if (!bytes) {
        // encodeCountedText() gives no reason for refusing, so the size is tested again to pick
        // the message.
        if (text.size() > kCountedTextMaxBytes) {
            logPrintf("[Files] not writing %.*s: the text has %zu bytes, more than the %zu a counted text holds\n",
                      static_cast<int>(name.size()), name.data(), text.size(), kCountedTextMaxBytes);
        } else {
            logPrintf("[Files] not writing %.*s: the text is not valid UTF-8\n", static_cast<int>(name.size()),
                      name.data());
        }
        return false;
    }
    return writeFileAtomic(folder, name, *bytes);
}

}  // namespace lullen::platform
