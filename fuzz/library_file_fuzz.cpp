// Feeds arbitrary bytes to the symbol-library file parser: it either parses or throws LibraryError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/library/SymbolLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    try {
        auto def = lullen::engine::parseSymbolDef(json, "fuzz.json");
        for (const auto& c : def.children)
            if (c.from < 1 || c.to > def.totalFrames || c.keys.empty()) __builtin_trap();
    } catch (const lullen::engine::LibraryError&) {}
    return 0;
}
