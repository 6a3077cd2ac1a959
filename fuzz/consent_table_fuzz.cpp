// Feeds arbitrary text to the stored consent table's reader, as if read back from the store.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "game/privacy/ConsentTable.h"

using namespace lullen::game;

namespace {

bool same(const ConsentValue& a, const ConsentValue& b) {
    if (a.index() != b.index()) return false;
    if (auto* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return (std::isnan(*x) && std::isnan(y)) || *x == y;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = ConsentTable::parseStoredText(text);
    if (!entries) return 0;
    // What was read is written back and reads the same: a saved table never loses or changes a value.
    ConsentTable table;
    table.assign(*entries);
    for (const auto& [name, value] : *entries) (void)table.getVal(name);
    const auto again = ConsentTable::parseStoredText(table.toStoredText());
    if (!again || again->size() != entries->size()) __builtin_trap();
    for (const auto& [name, value] : *entries) {
        const auto it = again->find(name);
        if (it == again->end() || !same(it->second, value)) __builtin_trap();
    }
    return 0;
}
