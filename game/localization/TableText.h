// Turning a string table's bytes into text, and the character counting its parser needs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lullen::game {

/// The UTF-8 byte-order mark that shipped tables begin with.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

/// Decodes a table's bytes as UTF-8: drops a leading byte-order mark and replaces every malformed
/// sequence by U+FFFD, so the result is always valid UTF-8 and never splits a character.
std::string decodeTableBytes(std::string_view bytes);

/// Reads a table file and decodes it; none when the file cannot be read.
std::optional<std::string> readTableFile(const std::filesystem::path& path);

/// Reads a file's raw bytes; none when it cannot be read (missing, a folder, or a failed read).
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

/// Whether `text` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);

/// Number of characters (code points) in valid UTF-8 text.
std::size_t countCharacters(std::string_view utf8);

/// `utf8` without its last character (code point); empty text stays empty.
std::string_view dropLastCharacter(std::string_view utf8);

}  // namespace lullen::game
