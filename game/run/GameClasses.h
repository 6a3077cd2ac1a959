#pragma once
// Registers every scripted clip class of the game with the symbol library.
namespace lullen::engine {
class SymbolLibrary;
}

namespace lullen::game {

struct GameContext;

/// Makes the game's clip classes creatable by name; classes that need the run's services get `ctx`.
void registerGameClasses(engine::SymbolLibrary& lib, GameContext& ctx);

}  // namespace lullen::game
