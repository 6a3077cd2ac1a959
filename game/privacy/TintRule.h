// The tint rule of popup pictures, shapes and button backgrounds.
#pragma once

#include <cstdint>
#include <string_view>

namespace lullen::game {

/// Red, green and blue multipliers of a tint, each with two decimals.
struct TintMultipliers {
    double red = 1, green = 1, blue = 1;
    bool operator==(const TintMultipliers&) const = default;
};

/// A colour text as an unsigned number: "#" reads as "0x", hexadecimal after "0x", otherwise
/// decimal; a text that is no number gives 0.
std::uint32_t parseTintColour(std::string_view text);

/// The multipliers that tint to `colour` (channel × 100 ÷ 255, rounded, ÷ 100).
TintMultipliers tintMultipliers(std::uint32_t colour);

}  // namespace lullen::game
