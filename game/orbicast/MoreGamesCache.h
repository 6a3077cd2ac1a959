#pragma once
// The more-games cache on disk: this game's list file and the entry records and icons, which the publisher's
// games share when the documents folder is writable. File names are built from the game key and integer ids only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/orbicast/GameInfo.h"
#include "platform/files/Folders.h"

namespace lullen::game {

/// The cache folder and its files.
class MoreGamesCache {
public:
    static constexpr const char* DIRECTORY = "orbicastmoreApps";

    /// Chooses the folder: "orbicastmoreApps" of the documents folder when "support.tss" can be made there,
    /// otherwise of the private storage folder.
    MoreGamesCache(const platform::Folders& folders, std::string gameKey);

    /// Whether the cache lives in the shared documents folder.
    bool shared() const { return shared_; }
    const std::filesystem::path& folder() const { return folder_; }

    /// The keys of this game's list file, in order (empty when absent or unreadable).
    std::vector<std::string> readList() const;
    /// Writes the list file; a list too long for the file is refused and the old file kept.
    bool writeList(const std::vector<std::string>& keys) const;
    /// The record of an entry key ("12_345"); nothing when absent, unreadable or invalid (invalid records are
    /// reported once with a diagnostic).
    std::optional<GameInfo> readRecord(const std::string& key) const;
    /// The entry a record's text describes, when it is valid and belongs to `key`.
    static std::optional<GameInfo> recordOf(const std::string& key, const std::string& text);
    /// Writes an entry's record.
    bool writeRecord(const GameInfo& entry) const;
    /// The icon's bytes, or nothing when absent or empty.
    std::optional<std::vector<std::uint8_t>> readIcon(const GameInfo& entry) const;
    /// Writes an icon as PNG bytes.
    bool writeIcon(const GameInfo& entry, const std::vector<std::uint8_t>& png) const;

    /// The entry folder of a key ("12/345"), or nothing when the key is not two integers joined by "_".
    static std::optional<std::string> entryFolder(const std::string& key);

private:
    std::filesystem::path folder_;
    std::string listName_;
    bool shared_ = false;
};

}  // namespace lullen::game
