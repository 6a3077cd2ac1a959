// Feeds arbitrary bytes to the installed-games record as its file in one place, then as the text another place
// holds, the way the record is gathered at start.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/promo_answer_check.h"
#include "game/orbicast/InstalledKeys.h"
#include "platform/files/CountedTextFile.h"

using namespace lullen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    auto file = platform::decodeCountedText(bytes);
    if (!file) return 0;
    std::vector<std::string> keys;
    game::addInstalledKeys(keys, *file);
    auto rest = bytes.subspan(2 + file->size());
    game::addInstalledKeys(keys, std::string(reinterpret_cast<const char*>(rest.data()), rest.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        fuzz::check(keys[i].size() >= 3 && keys[i].find(',') == std::string::npos);
        fuzz::check(std::find(keys.begin() + i + 1, keys.end(), keys[i]) == keys.end());
    }
    // The joined record reads back as the same keys, in the same order once reversed back.
    std::string joined = game::joinKeyList(keys);
    std::vector<std::string> again;
    game::addInstalledKeys(again, joined);
    std::reverse(again.begin(), again.end());
    fuzz::check(again == keys);
    platform::encodeCountedText(joined);
    return 0;
}
