// The length-counted text file: one text stored as an unsigned 16-bit big-endian byte count followed by
// exactly that many bytes of UTF-8. Used by the consent files, the more-games cache and the installed-games record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lullen::platform {

/// The longest text, in UTF-8 bytes, that the 16-bit count can describe.
inline constexpr std::size_t kCountedTextMaxBytes = 65535;

/// Decodes a file's bytes: the text, or nothing when there is no complete count, the count is larger than the
/// bytes that follow it, or the text is not valid UTF-8. Bytes after the counted text are ignored.
std::optional<std::string> decodeCountedText(std::span<const std::uint8_t> bytes);

/// Encodes a text, or nothing when it is longer than kCountedTextMaxBytes or not valid UTF-8.
std::optional<std::vector<std::uint8_t>> encodeCountedText(std::string_view text);

/// Reads a counted text file: a missing file gives the empty text; a file that can't be read or decoded (a
/// refused name, an empty or truncated file, bad UTF-8) gives nothing.
std::optional<std::string> readCountedText(const std::filesystem::path& folder, std::string_view name);

/// Writes a counted text file atomically. A text that can't be encoded is refused with a diagnostic in
/// the log and the old file is kept. Returns whether the new text is on disk.
bool writeCountedText(const std::filesystem::path& folder, std::string_view name, std::string_view text);

}  // namespace lullen::platform
