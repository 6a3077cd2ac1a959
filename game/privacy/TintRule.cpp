/*
 * Turns a colour text into a number, and a colour number into one multiplier per channel, white
 * giving 1 throughout.
 */
#include "game/privacy/TintRule.h"

#include <cmath>
#include <string>

#include "game/privacy/ConsentValue.h"

namespace lullen::game {

std::uint32_t parseTintColour(std::string_view text) {
    std::string t(text);
    if (!t.empty() && t.front() == '#') t.replace(0, 1, "0x");
    const double n = textToNumber(t);
    if (!std::isfinite(n) || n < 0) return 0;
    // An unsigned 32-bit colour: larger values wrap like the integer conversion.
    return static_cast<std::uint32_t>(numberToInteger(n));
}

// For 0xFF8000, green is 128 × 100 ÷ 255 ≈ 50.2, rounded to 50, so 0.5; red is 1, blue 0.
TintMultipliers tintMultipliers(std::uint32_t colour) {
    const auto fraction = [](std::uint32_t channel) { return std::round(channel * 100.0 / 255.0) / 100.0; };
    return {fraction((colour >> 16) & 0xFF), fraction((colour >> 8) & 0xFF), fraction(colour & 0xFF)};
}

}  // namespace lullen::game
