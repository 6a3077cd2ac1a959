#include "game/app/GameClasses.h"

#include "engine/library/SymbolLibrary.h"
#include "game/demo/DemoScene.h"

namespace lullen::game {

void registerGameClasses(engine::SymbolLibrary& lib) {
    lib.registerClass<DemoScene>("DemoScene");
    lib.registerClass<DemoTarget>("DemoTarget");
}

}  // namespace lullen::game
