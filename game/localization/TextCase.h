// User-perceived characters and case mapping of texts, with the rules of a language's locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lullen::game {

/// Byte offsets of the grapheme-cluster boundaries of UTF-8 text, from 0 to its size inclusive;
/// consecutive offsets enclose one user-perceived character.
std::vector<std::size_t> graphemeBoundaries(std::string_view utf8);

/// The text in upper case under the locale's rules ("tr": i gives İ; ß gives SS everywhere); Greek letters
/// lose their accents in capitals whatever the locale.
std::string toUpperCase(std::string_view utf8, const std::string& icuLocale);

/// The text in lower case under the locale's rules ("tr": I gives ı).
std::string toLowerCase(std::string_view utf8, const std::string& icuLocale);

/// Raises the first character after each space (U+0020) that is followed by a non-space, the text's
/// start counting as after a space; with `allWords` false only the first such character. Line breaks
/// and other characters do not start a word.
std::string raiseFirstLetters(std::string_view utf8, bool allWords, const std::string& icuLocale);

/// Applies one of the case modes "caseUp", "caseLow", "caseUpFirst", "caseUpFirstAll"; any other
/// mode (such as "caseNo") leaves the text as it is.
std::string applyCaseMode(std::string_view utf8, std::string_view mode, const std::string& icuLocale);

}  // namespace lullen::game
