/*
 * Ties clip names to the C++ classes behind them; GameApp runs this before it loads the library
 * folder and creates its scene.
 */
#include "game/app/GameClasses.h"

#include "engine/library/SymbolLibrary.h"
#include "game/Lullen/level1.h"
#include "game/Lullen/level2.h"
#include "game/app/GameContext.h"
#include "game/demo/DemoScene.h"

namespace lullen::game {

void registerGameClasses(engine::SymbolLibrary& lib, GameContext& ctx) {
    lib.registerClass<DemoScene>("DemoScene");
    lib.registerClass<DemoTarget>("DemoTarget");
    lib.registerClass<level1>("level1");
    lib.registerClass<level2>("level2");
}

}  // namespace lullen::game
