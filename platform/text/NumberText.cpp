/*
 * Reads numbers in stages. Text first becomes a finite double in finiteNumber, and the range is
 * then checked on that double, so the cast to int64 comes last and only sees values that passed.
 * The two readers at the end join these stages and turn a refusal into an error that quotes the
 * text and the range.
 */
#include "platform/text/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace lullen::platform {

namespace {

bool within(double v, std::int64_t min, std::int64_t max) {
    // Compared as doubles: min and max are exact for every range used here, and a double beyond the int64
    // range is refused before any conversion.
    return std::isfinite(v) && v >= static_cast<double>(min) && v <= static_cast<double>(max);
}

// Quotes at most 40 bytes of the text, so a huge input can't swell the error message.
std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string s(text.substr(0, kShown));
    if (text.size() > kShown) s += "...";
    return "\"" + s + "\"";
}

// Whole bounds print without decimals: 240 gives "240", while 0.5 gives "0.500000".
std::string describeBound(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return std::to_string(v);
}

}  // namespace

std::optional<std::int64_t> wholeNumberWithin(double v, std::int64_t min, std::int64_t max) {
    if (!within(v, min, max) || v != std::floor(v)) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

std::optional<std::int64_t> truncatedWithin(double v, std::int64_t min, std::int64_t max) {
    if (!std::isfinite(v)) return std::nullopt;
    // Cutting comes before the range check, so 240.9 passes a maximum of 240 and -0.5 a minimum of
    // 0.
    const double cut = std::trunc(v);
    if (!within(cut, min, max)) return std::nullopt;
    return static_cast<std::int64_t>(cut);
}

std::optional<double> finiteNumber(std::string_view text) {
    // strtod reads "nan", "inf", hexadecimal and leading blanks; only plain decimal notation is taken here.
    if (text.empty() || text.size() > 64) return std::nullopt;
    for (char c : text) {
        const bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!ok) return std::nullopt;
    }
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it can't use: "1-2" ends after the 1 and is refused
    // here, as is "1e999", which overflows to infinity.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

Outcome<double> readNumberWithin(std::string_view text, double min, double max, const std::string& what) {
    const auto v = finiteNumber(text);
    if (!v || !(*v >= min && *v <= max))
        return Outcome<double>::failure(what + ": " + shown(text) + " is not a number from " + describeBound(min) +
                                        " to " + describeBound(max));
    return Outcome<double>::success(*v);
}

Outcome<std::int64_t> readWholeNumberWithin(std::string_view text, std::int64_t min, std::int64_t max,
                                            const std::string& what) {
    const auto v = finiteNumber(text);
    // The value decides, not the spelling: "1e3" reads as 1000 and "2.0" as 2, but "2.5" is
    // refused.
    const auto whole = v ? wholeNumberWithin(*v, min, max) : std::nullopt;
    if (!whole)
        return Outcome<std::int64_t>::failure(what + ": " + shown(text) + " is not a whole number from " +
                                              std::to_string(min) + " to " + std::to_string(max));
    return Outcome<std::int64_t>::success(*whole);
}

}  // namespace lullen::platform
