#pragma once
// Where a line of text may end: ICU's line-break rules (Unicode's line breaking algorithm, with the
// dictionaries of Thai and the other scripts written without spaces) for the text's language.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lullen::engine {

/// Per byte of `utf8` (and one past its end): whether a line may break before it. The text's start
/// is never a break, its end always is.
std::vector<bool> lineBreakOpportunities(std::string_view utf8, const std::string& language);

/// Per byte of `utf8` (and one past its end): whether a user-perceived character starts there.
std::vector<bool> graphemeStarts(std::string_view utf8);

}  // namespace lullen::engine
