#pragma once
// Where the game finds its assets and generated files by default.
#include <string>

namespace lullen::game {

/// The assets folder: --assets, else $LULLEN_ASSETS, else the source tree's assets folder.
std::string defaultAssetsDir();
/// The generated sounds: --sounds, else the build tree's sounds folder.
std::string defaultSoundsDir();

}  // namespace lullen::game
