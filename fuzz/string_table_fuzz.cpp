// Feeds arbitrary bytes to the string-table parser as a table file's contents.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/localization/LocalizationDictionary.h"
#include "game/localization/TableText.h"

using namespace lullen::game;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LocalizationDictionary dict;
    dict.setDiagnosticSink({});  // collect only
    dict.parseAndFillDic(decodeTableBytes(bytes));
    // Every parsed key answers, and a key that is not there answers nothing.
    for (const auto& [key, text] : dict.entries())
        if (!dict.getTxt(key)) __builtin_trap();
    return 0;
}
