/*
 * Stores the more-games list, records and icons under one folder chosen at construction. Entry
 * paths come from entryFolder, which rebuilds them from parsed integers, so text from a list file
 * is not used as a path. Reads return nothing for absent or unusable data, which lets the caller
 * skip an entry or download its icon. Records are checked against the key they were asked for.
 */
#include "game/orbicast/MoreGamesCache.h"

#include <charconv>
#include <cstdio>

#include "game/orbicast/KeyList.h"
#include "platform/files/CountedTextFile.h"
#include "platform/files/FileAccess.h"
#include "platform/log/Log.h"

namespace lullen::game {

namespace {
// from_chars stops at the first character that does not fit, so the end has to be compared too:
// "12" passes, while "12x", "+12", the empty text and numbers beyond 64 bits do not.
std::optional<std::int64_t> wholeNumber(std::string_view s) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

MoreGamesCache::MoreGamesCache(const platform::Folders& folders, std::string gameKey) {
    // The write probe decides the folder, so it has to run before folder_ is set.
    shared_ = platform::testWritable(folders.documents(), std::string(DIRECTORY) + "/support.tss");
    folder_ = (shared_ ? folders.documents() : folders.storage()) / DIRECTORY;
    // The key names the list file; a key that could leave the folder gives a name that is refused.
    listName_ = "list_" + gameKey + ".jsn";
    // Icons and records whose writing a kill interrupted are not left to pile up.
    platform::removeStaleTemporaries(folder_);
}

// "12_345" gives "12/345". Only the first "_" separates, so "1_2_3" fails because "2_3" is no
// integer, and "007_1" gives "7/1".
std::optional<std::string> MoreGamesCache::entryFolder(const std::string& key) {
    auto cut = key.find('_');
    if (cut == std::string::npos) return std::nullopt;
    auto campaign = wholeNumber(std::string_view(key).substr(0, cut));
    auto game = wholeNumber(std::string_view(key).substr(cut + 1));
    if (!campaign || !game) return std::nullopt;
    return std::to_string(*campaign) + "/" + std::to_string(*game);
}

std::vector<std::string> MoreGamesCache::readList() const {
    auto text = platform::readCountedText(folder_, listName_);
    // splitKeyList would turn an empty text into one empty key, so it is caught here.
    if (!text || text->empty()) return {};
    return splitKeyList(*text);
}

bool MoreGamesCache::writeList(const std::vector<std::string>& keys) const {
    return platform::writeCountedText(folder_, listName_, joinKeyList(keys));
}

std::optional<GameInfo> MoreGamesCache::readRecord(const std::string& key) const {
    auto dir = entryFolder(key);
    if (!dir) {
        platform::logPrintf("[ORBICAST] the cached list names no entry: %s\n", key.c_str());
        return std::nullopt;
    }
    auto text = platform::readCountedText(folder_, *dir + "/info.jsn");
    // A missing record is passed over silently; only one that exists but is invalid gets a log
    // line.
    if (!text || text->empty()) return std::nullopt;
    auto entry = recordOf(key, *text);
    if (!entry) {
        platform::logPrintf("[ORBICAST] skipping the invalid cache record %s/info.jsn\n", dir->c_str());
        return std::nullopt;
    }
    return entry;
}

std::optional<GameInfo> MoreGamesCache::recordOf(const std::string& key, const std::string& text) {
    auto entry = GameInfo::fromJson(nlohmann::json::parse(text, nullptr, false));
    // A record whose ids differ from the key is refused, so a file in the wrong folder cannot
    // appear under another game's key. "007_1" fails here as well, since the ids spell "7_1".
    if (!entry || entry->key() != key) return std::nullopt;
    return entry;
}

bool MoreGamesCache::writeRecord(const GameInfo& entry) const {
    // The dereference holds because key() joins two integers, a form entryFolder accepts.
    return platform::writeCountedText(folder_, *entryFolder(entry.key()) + "/info.jsn", entry.toRecord().dump());
}

std::optional<std::vector<std::uint8_t>> MoreGamesCache::readIcon(const GameInfo& entry) const {
    auto r = platform::readFileBytes(folder_, *entryFolder(entry.key()) + "/ico.ibm");
    if (r.status != platform::ReadStatus::ok || r.bytes.empty()) return std::nullopt;
    // bytes is a member of r and not a local variable, so without the explicit move it would be
    // copied.
    return std::move(r.bytes);
}

bool MoreGamesCache::writeIcon(const GameInfo& entry, const std::vector<std::uint8_t>& png) const {
    return platform::writeFileAtomic(folder_, *entryFolder(entry.key()) + "/ico.ibm", png);
}

}  // namespace lullen::game
