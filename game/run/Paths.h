#pragma once
// Where the game finds its assets and generated files by default.
//
// An installed game keeps them in <prefix>/share/lullen beside <prefix>/bin, and finds them from its own
// location, so it runs from any folder; a game run from its build tree uses the source and build trees.
#include <filesystem>
#include <optional>
#include <string>

namespace lullen::game {

/// The installed data folder for a binary in executableFolder (its ../share/lullen), when that holds assets.
std::optional<std::filesystem::path> installedDataDir(const std::filesystem::path& executableFolder);

/// The assets folder: --assets, else $LULLEN_ASSETS, else the installed assets, else the source tree's.
std::string defaultAssetsDir();
/// The generated sounds: --sounds, else the installed sounds, else the build tree's sounds folder.
std::string defaultSoundsDir();
/// The data of the local services (popup scripts, lists, icons): installed, else the source tree's.
std::string defaultServicesDataDir();

}  // namespace lullen::game
