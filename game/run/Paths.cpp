#include "game/run/Paths.h"

#include <cstdlib>

#ifndef LULLEN_ASSET_DIR
#define LULLEN_ASSET_DIR "assets"
#endif
#ifndef LULLEN_SOUND_DIR
#define LULLEN_SOUND_DIR "sounds"
#endif

namespace lullen::game {

std::string defaultAssetsDir() {
    if (const char* e = std::getenv("LULLEN_ASSETS"); e && *e) return e;
    return LULLEN_ASSET_DIR;
}

std::string defaultSoundsDir() { return LULLEN_SOUND_DIR; }

}  // namespace lullen::game
