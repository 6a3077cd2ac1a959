/*
 * Reads decimal numbers out of SVG text without allocating. The caller's position moves through
 * the text: readNumber takes one number where it stands, skipSeparators steps to the next, and
 * parseNumber joins both for a text that must be a single number.
 */
#include "engine/svg/SvgNumbers.h"

#include <cmath>
#include <cstdint>

namespace lullen::engine::svg {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 10^n, exact up to 10^22.
double power10(int n) {
    // Squares the base once per bit: for n = 5 (binary 101) it multiplies 10 by 10^4.
    double r = 1, base = 10;
    for (unsigned k = unsigned(n); k; k >>= 1, base *= base)
        if (k & 1) r *= base;
    return r;
}
}  // namespace

// Takes one comma at most, so in `1,,2` the second stays and the next readNumber fails.
void skipSeparators(std::string_view s, std::size_t& pos, bool comma) {
    while (pos < s.size() && isSpace(s[pos])) ++pos;
    if (comma && pos < s.size() && s[pos] == ',') {
        ++pos;
        while (pos < s.size() && isSpace(s[pos])) ++pos;
    }
}

// Leaves `pos` and `out` untouched on failure. A second point ends the number: `0.5.5` reads as
// 0.5, then .5.
bool readNumber(std::string_view s, std::size_t& pos, double& out) {
    std::size_t i = pos;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Up to 19 significant digits are kept exactly; the rest only shift the scale.
    std::uint64_t mantissa = 0;
    int digits = 0, scale = 0;
    bool any = false;
    for (; i < s.size() && isDigit(s[i]); ++i, any = true) {
        if (digits < 19) {
            mantissa = mantissa * 10 + std::uint64_t(s[i] - '0');
            // Leading zeros do not use up the 19 digits, which always fit in 64 bits.
            if (mantissa) ++digits;
        } else {
            ++scale;
        }
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        for (; i < s.size() && isDigit(s[i]); ++i, any = true) {
            if (digits < 19) {
                mantissa = mantissa * 10 + std::uint64_t(s[i] - '0');
                if (mantissa) ++digits;
                --scale;
            }
        }
    }
    if (!any) return false;
    // An exponent only when digits follow it ("1e" leaves the "e" to whatever comes next).
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        if (j < s.size() && isDigit(s[j])) {
            int e = 0;
            for (; j < s.size() && isDigit(s[j]); ++j)
                if (e < 10000) e = e * 10 + (s[j] - '0');
            scale += expNegative ? -e : e;
            i = j;
        }
    }
    double v = double(mantissa);
    // `1.25` arrives as 125 with scale -2 and becomes 125 / 100; dividing by an exact power avoids
    // the error of multiplying by an inexact 0.01.
    if (scale > 0)
        v = scale > 308 ? HUGE_VAL : (scale <= 22 ? v * power10(scale) : v * std::pow(10.0, scale));
    else if (scale < 0)
        v = scale >= -22 ? v / power10(-scale) : v * std::pow(10.0, scale);
    out = negative ? -v : v;
    pos = i;
    return true;
}

bool parseNumber(std::string_view s, double& out) {
    std::size_t pos = 0;
    skipSeparators(s, pos, false);
    // readNumber accepts `1e999` as infinity; it is turned down here.
    if (!readNumber(s, pos, out) || !std::isfinite(out)) return false;
    skipSeparators(s, pos, false);
    return pos == s.size();
}

}  // namespace lullen::engine::svg
