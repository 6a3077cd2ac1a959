#pragma once
// Registers every scripted clip class of the game with the symbol library.
namespace lullen::engine {
class SymbolLibrary;
}

namespace lullen::game {

/// Makes the game's clip classes creatable by name.
void registerGameClasses(engine::SymbolLibrary& lib);

}  // namespace lullen::game
