#pragma once
// Lists of keys written as one text joined by "," (no spaces, no trailing comma): the installed-games record,
// the more-games list file and the campaign lists of the reports.
#include <string>
#include <string_view>
#include <vector>

namespace lullen::game {

/// The pieces of a text split at every ","; the empty text gives one empty piece.
std::vector<std::string> splitKeyList(std::string_view text);
/// The keys joined by ",".
std::string joinKeyList(const std::vector<std::string>& keys);

}  // namespace lullen::game
