// The three data folders the game uses: private storage, shared documents and the user's home.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/Environment.h"

namespace lullen::platform {

/// Folders given on the command line; each one that is set replaces the folder found from the environment.
struct FolderOverrides {
    std::optional<std::filesystem::path> storage;    ///< replaces the private storage folder
    std::optional<std::filesystem::path> documents;  ///< replaces the shared documents folder
    std::optional<std::filesystem::path> home;       ///< replaces the home folder
};

/// Where the game keeps its files. Folders are only named here; nothing is created.
class Folders {
public:
    /// Uses the given folders as they are.
    Folders(std::filesystem::path storage, std::filesystem::path documents, std::filesystem::path home);

    /// Finds the folders the desktop way, then applies the overrides:
    /// home = $HOME (else the password database, else the current folder);
    /// storage = $XDG_DATA_HOME/lullen, or home/.local/share/lullen when XDG_DATA_HOME is unset or relative;
    /// documents = $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs
    /// (default home/.config/user-dirs.dirs), else home/Documents.
    static Folders fromEnvironment(const FolderOverrides& overrides = {}, const EnvLookup& env = processEnvironment());

    /// The application's private storage folder (the key-value database and private files live here).
    const std::filesystem::path& storage() const { return storage_; }
    /// The shared documents folder, common to the publisher's games on this device.
    const std::filesystem::path& documents() const { return documents_; }
    /// The user's home folder.
    const std::filesystem::path& home() const { return home_; }

private:
    std::filesystem::path storage_;
    std::filesystem::path documents_;
    std::filesystem::path home_;
};

}  // namespace lullen::platform
