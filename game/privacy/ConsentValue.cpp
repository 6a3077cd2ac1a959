/*
 * Converts consent values between their five forms: unset, Boolean, integer, number and text.
 * convertTo() hands a value to the conversion for a requested type, which typeForName() can derive
 * from a name. A text becomes a number through textToNumber() and a number becomes an integer
 * through numberToInteger(), so a text reaches an integer in two steps. The functions keep no
 * state and report no errors: text that spells no number turns into NaN and, as an integer, into
 * 0.
 */
#include "game/privacy/ConsentValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lullen::game {

std::optional<ValueType> typeForName(std::string_view name) {
    // Without an underscore find() gives npos and the whole name is the prefix, so "int" is typed
    // just like "int_agree", while "integer_x" has no type.
    const std::string_view prefix = name.substr(0, name.find('_'));
    if (prefix == "bol") return ValueType::Boolean;
    if (prefix == "str") return ValueType::Text;
    if (prefix == "num") return ValueType::Number;
    if (prefix == "int") return ValueType::Integer;
    return std::nullopt;
}

std::string numberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return "0";  // also turns -0 into "0"
    char buf[64];
    // This overload writes the shortest text that reads back as the same double; that fits well
    // within 64 bytes, so the error code needs no check.
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

double hexNumber(std::string_view digits) {
    if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
    double n = 0;
    for (char c : digits) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            return std::numeric_limits<double>::quiet_NaN();
        // Summing in a double means long digit strings can't overflow an integer; "1F" gives 1 *
        // 16 + 15 = 31.
        n = n * 16 + v;
    }
    return n;
}

}  // namespace

double textToNumber(std::string_view text) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string_view t = trimmed(text);
    if (t.empty()) return 0;
    bool negative = false;
    std::string_view body = t;
    // The sign is peeled off here because from_chars() accepts no leading plus. A lone "-" leaves
    // an empty body, which ends as NaN at the digit count.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        const double h = hexNumber(body.substr(2));
        return negative ? -h : h;
    }
    if (body == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Only plain decimal forms: digits, one dot, an optional exponent.
    std::size_t i = 0, digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, ++digits;
    }
    // "5." and ".5" pass with one digit each, but "." alone has none.
    if (digits == 0) return nan;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < body.size() && body[j] >= '0' && body[j] <= '9') ++j, ++expDigits;
        if (expDigits == 0) return nan;
        i = j;
    }
    // Leftover characters make the whole text invalid: "12px" stops at index 2 of 4 and gives NaN.
    if (i != body.size()) return nan;
    double d = 0;
    const auto res = std::from_chars(body.data(), body.data() + body.size(), d);
    // On a range error from_chars() leaves d untouched, so the result is chosen here: "1e400"
    // becomes infinity and "1e-400" becomes 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the nearest infinity or zero.
        const bool hasNegExp = body.find("e-") != std::string_view::npos || body.find("E-") != std::string_view::npos;
        d = hasNegExp ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (res.ec != std::errc()) {
        return nan;
    }
    return negative ? -d : d;
}

std::int32_t numberToInteger(double d) {
    if (!std::isfinite(d)) return 0;
    const double cut = std::trunc(d);
    // The remainder is taken before the cast because casting a double beyond the 64-bit range is
    // undefined. 4294967297.9 is cut to 4294967297 and leaves 1.
    const double wrapped = std::fmod(cut, 4294967296.0);  // exact for doubles
    std::int64_t w = static_cast<std::int64_t>(wrapped);
    // fmod() keeps the sign of its input, so negatives are lifted into the unsigned range first;
    // -1.5 goes to -1, then 4294967295, and comes out as -1. 3000000000 comes out as -1294967296.
    if (w < 0) w += 4294967296LL;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(w));
}

std::string toText(const ConsentValue& v) {
    struct {
        std::string operator()(const Unset&) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return numberText(d); }
        std::string operator()(const std::string& s) const { return s; }
    } visitor;
    return std::visit(visitor, v);
}

double toNumber(const ConsentValue& v) {
    struct {
        double operator()(const Unset&) const { return std::numeric_limits<double>::quiet_NaN(); }
        double operator()(bool b) const { return b ? 1 : 0; }
        double operator()(std::int32_t i) const { return i; }
        double operator()(double d) const { return d; }
        double operator()(const std::string& s) const { return textToNumber(s); }
    } visitor;
    return std::visit(visitor, v);
}

std::int32_t toInteger(const ConsentValue& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
    // Unset gives NaN on the way and therefore 0; the text "0x10" gives 16.
    return numberToInteger(toNumber(v));
}

bool toBoolean(const ConsentValue& v) {
    struct {
        bool operator()(const Unset&) const { return false; }
        bool operator()(bool b) const { return b; }
        bool operator()(std::int32_t i) const { return i != 0; }
        bool operator()(double d) const { return !(std::isnan(d) || d == 0); }
        // The content isn't read, so the texts "false" and "0" count as true.
        bool operator()(const std::string& s) const { return !s.empty(); }
    } visitor;
    return std::visit(visitor, v);
}

ConsentValue convertTo(const ConsentValue& v, ValueType type) {
    // Checked first, because the conversions below would turn unset into false, "null", NaN or 0
    // and lose the difference between no value and a value.
    if (isUnset(v)) return Unset{};
    switch (type) {
        case ValueType::Boolean:
            return toBoolean(v);
        case ValueType::Text:
            return toText(v);
        case ValueType::Number:
            return toNumber(v);
        case ValueType::Integer:
            return toInteger(v);
    }
    return Unset{};
}

bool isNullText(const ConsentValue& v) {
    if (isUnset(v)) return true;
    const auto* s = std::get_if<std::string>(&v);
    return s && *s == "null";
}

}  // namespace lullen::game
