/*
 * Merges a comma-joined record into a key list, so that several records can be gathered by
 * repeated calls.
 */
#include "game/orbicast/InstalledKeys.h"

#include <algorithm>

#include "game/orbicast/KeyList.h"

namespace lullen::game {

namespace {
constexpr std::size_t kShortestKey = 3;
}  // namespace

// With "1_2" already in `keys`, the text "1_2,3_4,,5_6" adds "5_6" and then "3_4".
void addInstalledKeys(std::vector<std::string>& keys, std::string_view text) {
    auto pieces = splitKeyList(text);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if (it->size() >= kShortestKey && std::find(keys.begin(), keys.end(), *it) == keys.end()) keys.push_back(*it);
}

}  // namespace lullen::game
