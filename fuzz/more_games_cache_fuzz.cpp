// Feeds arbitrary bytes to the more-games cache as its files: a list file followed by one entry record, both
// in the length-counted form, the way the window reads them back at start.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/promo_answer_check.h"
#include "platform/files/CountedTextFile.h"

using namespace lullen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    auto list = platform::decodeCountedText(bytes);
    if (!list) return 0;
    auto rest = bytes.subspan(2 + list->size());
    auto record = platform::decodeCountedText(rest);
    for (const std::string& key : game::splitKeyList(*list)) {
        auto folder = game::MoreGamesCache::entryFolder(key);
        if (!record) continue;
        auto entry = game::MoreGamesCache::recordOf(key, *record);
        if (!entry) continue;
        // A record is only taken under the key it was written for, and writes back to the same folder.
        fuzz::check(folder && entry->key() == key);
        fuzz::check(game::MoreGamesCache::entryFolder(entry->key()) == folder);
        auto again = game::MoreGamesCache::recordOf(key, entry->toRecord().dump());
        fuzz::check(again && again->title == entry->title && again->icon_url == entry->icon_url &&
                    again->priority == entry->priority && again->icon_loaded);
        game::isNewerStamp(entry->icon_last_update, again->icon_last_update);
    }
    return 0;
}
