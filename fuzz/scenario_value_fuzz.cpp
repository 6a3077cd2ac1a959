// Feeds arbitrary text to the scenario language's words and values, one line at a time.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/scenario/ScenarioValue.h"

using namespace lullen::engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) {
        std::string error;
        const auto words = splitWords(line, error);
        for (const auto& word : words) {
            if (word.empty()) __builtin_trap();
            const auto value = parseLiteral(word);
            if (!value) continue;
            (void)describe(*value);
            // Every value equals itself and compares with the others without failing.
            if (!compareValues(*value, "==", *value) || compareValues(*value, "!=", *value)) __builtin_trap();
            const ScenarioValue first = parseLiteral(words.front()).value_or(*value);
            for (const char* op : {"<", "<=", ">", ">="}) (void)compareValues(*value, op, first);
        }
    }
    return 0;
}
