#pragma once
// The keys of the installed-games record as its places hold them: game keys joined by ",".
#include <string>
#include <string_view>
#include <vector>

namespace lullen::game {

/// Adds the keys of a record's text that are not in `keys` yet, last first; pieces shorter than three
/// characters are no key and are skipped.
void addInstalledKeys(std::vector<std::string>& keys, std::string_view text);

}  // namespace lullen::game
