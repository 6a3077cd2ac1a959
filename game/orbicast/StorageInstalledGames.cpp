/*
 * Merges the lists of installed games found on the device into one record, and gives the promotion
 * client its settings store and service addresses. Building the record reads the folders and then
 * the key-value store into one key list; the merged list goes back to those places only if this
 * game's own key was missing from it. The static settings and address functions hold nothing
 * themselves: they share one entry of the current run's registry, so the database and the base
 * address have to be set before values are saved or addresses built.
 */
#include "game/orbicast/StorageInstalledGames.h"

#include <algorithm>
#include <cstdio>

#include "game/orbicast/InstalledKeys.h"
#include "game/orbicast/KeyList.h"
#include "game/run/RunRegistry.h"
#include "platform/files/CountedTextFile.h"
#include "platform/files/FileAccess.h"
#include "platform/log/Log.h"

namespace lullen::game {

StorageInstalledGames::StorageInstalledGames(const std::string& key, const platform::Folders& folders,
                                             platform::KeyValueDatabase& db)
    : folders_(folders), store_(db, DIRECTORY) {
    // Must run before places() is first called, because that list includes the documents and home
    // folders only when this test succeeded.
    shared_ = platform::testWritable(folders_.documents(), std::string(DIRECTORY) + "/" + SUPPORT_FILE);
    for (const auto& folder : places()) {
        auto text = platform::readCountedText(folder, std::string(DIRECTORY) + "/" + FILE_NAME);
        if (text) addInstalledKeys(keys_, *text);
    }
    if (auto stored = store_.get(STORE_MEMBER); stored && stored->is_string())
        addInstalledKeys(keys_, stored->get<std::string>());
    // The search covers the merged list, so finding the key in a single place is enough to skip
    // the rewrite.
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) {
        keys_.push_back(key);
        writeEverywhere(joinKeyList(keys_));
    }
}

std::string StorageInstalledGames::istalledGames() const { return joinKeyList(keys_); }

std::vector<std::string> StorageInstalledGames::places() const {
    std::vector<std::string> out{folders_.storage().string()};
    if (shared_) {
        out.push_back(folders_.documents().string());
        out.push_back(folders_.home().string());
    }
    return out;
}

void StorageInstalledGames::writeEverywhere(const std::string& text) {
    // A failed write is logged and the loop goes on, so one unwritable folder doesn't keep the
    // list from the others.
    for (const auto& folder : places())
        if (!platform::writeCountedText(folder, std::string(DIRECTORY) + "/" + FILE_NAME, text))
            platform::logPrintf("[OrbiCast] ERROR in StorageInstalledGames function saveStringFile\n");
    if (!store_.set(STORE_MEMBER, text))
        platform::logPrintf(
            "[OrbiCast] ERROR in StorageInstalledGames: the record could not be stored in the "
            "device's store\n");
}

// --- Data --------------------------------------------------------------------------------------------

namespace {
// The run's settings store and service address, an entry of the run's registry.
struct PromoSettings {
    platform::KeyValueDatabase* db = nullptr;
    std::string base;
};
platform::KeyValueDatabase*& dataDb() { return RunRegistry::current().get<PromoSettings>().db; }
std::string& serviceBase() { return RunRegistry::current().get<PromoSettings>().base; }
}  // namespace

void Data::use(platform::KeyValueDatabase* db) { dataDb() = db; }

void Data::save(const std::string& name, const nlohmann::json& value) {
    // A failed flush changes nothing for the run; it is said, so nothing passes for stored that is not.
    if (dataDb() && !dataDb()->set(STORE, name, value))
        platform::logPrintf("[ORBICAST] the value %s could not be stored; it holds only for this run\n", name.c_str());
}

std::optional<nlohmann::json> Data::load(const std::string& name) {
    if (!dataDb()) return std::nullopt;
    return dataDb()->get(STORE, name);
}

void Data::clear() {
    if (dataDb()) dataDb()->clear(STORE);
}

void Path::setBase(std::string base) { serviceBase() = std::move(base); }
// No separator is added, so the base must bring its own final slash: "b/" gives "b/index.php?r=".
std::string Path::url() { return serviceBase() + "index.php?r="; }
std::string Path::icon(const std::string& name) { return serviceBase() + "images/uploads/" + name; }

}  // namespace lullen::game
