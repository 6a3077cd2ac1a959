#pragma once
// The record of the publisher's games that have run on this device, shared between those games through files
// in the documents and home folders, and kept privately in a file and the key-value store.
#include <string>
#include <vector>

#include "platform/files/Folders.h"
#include "platform/storage/KeyValueDatabase.h"

namespace lullen::game {

/// The installed-games record.
class StorageInstalledGames {
public:
    static constexpr const char* DIRECTORY = "orbicastinstalledList";
    static constexpr const char* FILE_NAME = "installedGames.str";
    static constexpr const char* SUPPORT_FILE = "support.tss";
    static constexpr const char* STORE_MEMBER = "list";

    /// Tests shared writing, reads the four places and adds `key` (this game's key), writing the record back
    /// to every place when it was missing.
    StorageInstalledGames(const std::string& key, const platform::Folders& folders, platform::KeyValueDatabase& db);

    /// The record: the keys joined by ",".
    std::string istalledGames() const;
    /// The keys in the record's order.
    const std::vector<std::string>& keys() const { return keys_; }
    /// Whether the documents and home folders take part.
    bool sharedWriting() const { return shared_; }

private:
    std::vector<std::string> places() const;
    void writeEverywhere(const std::string& text);

    platform::Folders folders_;
    platform::KeyValueStore store_;
    bool shared_ = false;
    std::vector<std::string> keys_;
};

/// The client's settings store "OrbiCast_data" (class-level; the run's database is given with use()).
class Data {
public:
    static constexpr const char* STORE = "OrbiCast_data";
    /// The database the store lives in (null forgets it).
    static void use(platform::KeyValueDatabase* db);
    /// Stores and flushes a value (a failed flush is ignored).
    static void save(const std::string& name, const nlohmann::json& value);
    /// The stored value, or nothing.
    static std::optional<nlohmann::json> load(const std::string& name);
    /// Removes every value.
    static void clear();
};

/// The promotion service's addresses.
class Path {
public:
    /// The service's base address (ending in "/").
    static void setBase(std::string base);
    /// The base address followed by "index.php?r=".
    static std::string url();
    /// The base address followed by "images/uploads/" and the name.
    static std::string icon(const std::string& name);
};

}  // namespace lullen::game
