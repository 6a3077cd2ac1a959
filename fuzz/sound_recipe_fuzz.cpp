// Feeds arbitrary text to the sound-recipe parser: it either parses or throws RecipeError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/soundgen/Recipe.h"

using namespace lullen::soundgen;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& recipe : parseRecipes(text, "fuzz.txt"))
            for (const auto& e : recipe.events)
                if (!(e.freq > 0) || !std::isfinite(e.start) || !(e.duration > 0)) __builtin_trap();
    } catch (const RecipeError&) {}
    return 0;
}
