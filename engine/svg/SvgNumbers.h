#pragma once
// Numbers as SVG writes them ("-1.5e2", ".5"), read the same whatever the process's locale.
#include <cstddef>
#include <string_view>

namespace lullen::engine::svg {

/// Skips spaces (and one comma between them when `comma`) from `pos`.
void skipSeparators(std::string_view s, std::size_t& pos, bool comma = true);

/// Reads one number at `pos` (no leading spaces) and moves past it; false, with `pos` unchanged,
/// when there is none.
bool readNumber(std::string_view s, std::size_t& pos, double& out);

/// The whole of `s` (spaces around allowed) as one number; false when it is anything else.
bool parseNumber(std::string_view s, double& out);

}  // namespace lullen::engine::svg
