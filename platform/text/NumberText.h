// Numbers that come from outside (a command line, a scenario, a server's answer), checked before use: a value
// that is not finite or lies outside its range never reaches a conversion to an integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Outcome.h"

namespace lullen::platform {

/// The whole number `v` when it is finite, has no fraction and lies within [min, max]; nothing otherwise.
std::optional<std::int64_t> wholeNumberWithin(double v, std::int64_t min, std::int64_t max);

/// `v` cut toward zero when it is finite and the cut value lies within [min, max]; nothing otherwise.
std::optional<std::int64_t> truncatedWithin(double v, std::int64_t min, std::int64_t max);

/// The decimal number that the whole of `text` spells (no blanks, no "nan", no "inf"), when it is finite.
std::optional<double> finiteNumber(std::string_view text);

/// A number from `text` within [min, max]; the error names `what` and the range ("--frame-rate: \"inf\" is
/// not a number from 1 to 240").
Outcome<double> readNumberWithin(std::string_view text, double min, double max, const std::string& what);

/// A whole number from `text` within [min, max]; the error is worded as for readNumberWithin.
Outcome<std::int64_t> readWholeNumberWithin(std::string_view text, std::int64_t min, std::int64_t max,
                                            const std::string& what);

}  // namespace lullen::platform
