/*
 * Casts the object's root to LevelHost; another kind of root gives null.
 */
#include "game/host/LevelHost.h"

#include "engine/display/DisplayObject.h"

namespace lullen::game {

LevelHost* hostOf(engine::DisplayObject& o) { return dynamic_cast<LevelHost*>(o.root()); }

}  // namespace lullen::game
