/*
 * Keeps consent entries and privacy files in memory, and converts text to and from a counted form:
 * a two-byte length, high byte first, followed by the UTF-8 bytes.
 */
#include "game/privacy/ConsentStorage.h"

#include "game/localization/TableText.h"

namespace lullen::game {

std::optional<std::string> MemoryConsentStore::get(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

bool MemoryConsentStore::set(std::string_view key, std::string_view text) {
    // Counts calls, including those that store the same text again.
    ++writes_;
    auto it = entries_.find(key);
    if (it == entries_.end())
        entries_.emplace(std::string(key), std::string(text));
    else
        it->second = std::string(text);
    return true;
}

std::optional<std::string> MemoryPrivacyFiles::readBytes(std::string_view fileName) const {
    auto it = files_.find(fileName);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrivacyFiles::writeBytes(std::string_view fileName, std::string_view bytes) {
    auto it = files_.find(fileName);
    if (it == files_.end())
        files_.emplace(std::string(fileName), std::string(bytes));
    else
        it->second = std::string(bytes);
    return true;
}

std::optional<std::string> encodeCountedText(std::string_view utf8) {
    // Two bytes can express a length of 65535 at most. A text of 300 bytes gets the prefix 1, 44,
    // since 1 * 256 + 44 = 300.
    if (utf8.size() > kMaxCountedTextBytes) return std::nullopt;
    std::string out;
    out.reserve(utf8.size() + 2);
    out.push_back(static_cast<char>((utf8.size() >> 8) & 0xFF));
    out.push_back(static_cast<char>(utf8.size() & 0xFF));
    out.append(utf8);
    return out;
}

std::optional<std::string> decodeCountedText(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    // Without the unsigned casts a byte above 127 could turn negative and spoil the count.
    const std::size_t count = (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
    // A text cut short is refused, while bytes after the counted ones are ignored.
    if (bytes.size() - 2 < count) return std::nullopt;
    const std::string_view text = bytes.substr(2, count);
    if (!isValidUtf8(text)) return std::nullopt;
    return std::string(text);
}

std::optional<std::string> readCountedTextFile(const IPrivacyFiles& files, std::string_view fileName) {
    const auto bytes = files.readBytes(fileName);
    // A missing file reads as empty text; none is kept for a damaged one.
    if (!bytes) return std::string();
    return decodeCountedText(*bytes);
}

bool writeCountedTextFile(IPrivacyFiles& files, std::string_view fileName, std::string_view utf8) {
    const auto bytes = encodeCountedText(utf8);
    return bytes && files.writeBytes(fileName, *bytes);
}

}  // namespace lullen::game
