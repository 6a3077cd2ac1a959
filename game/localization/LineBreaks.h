// Where a line may break in a script written without spaces between its words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lullen::game {

/// Byte offsets, in increasing order, where a line of UTF-8 text may break although no space is there:
/// the line-break rules of ICU for the locale (between Chinese and Japanese characters, at Thai, Lao,
/// Khmer and Myanmar word boundaries), kept only where a character on either side belongs to such a
/// script; between two Chinese or Japanese characters only where a word ends too (ICU's dictionary), and
/// in Japanese not before a small kana. Breaks after spaces and line ends are not listed, nor the text's start and end,
/// so a text in a script written with spaces gets none.
std::vector<std::size_t> breaksWithoutSpace(std::string_view utf8, const std::string& icuLocale);

}  // namespace lullen::game
