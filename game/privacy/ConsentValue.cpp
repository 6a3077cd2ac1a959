#include "game/privacy/ConsentValue.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

namespace {

// `text` (digits, one '.', an optional exponent) as the nearest double: out of range gives an infinity
// or zero. The program stays in the C locale (nothing sets another), so '.' is the decimal point.
bool readDecimal(std::string_view text, double& d) {
    const std::string s(text);
    char* end = nullptr;
    d = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// Digits d₀d₁… and exponent e, the number d₀.d₁… × 10^e.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

bool readsBackAs(const Decimal& x, double d) {
    std::string text = x.digits.substr(0, 1) + "." + x.digits.substr(1) + "e" + std::to_string(x.exponent);
    double back = 0;
    return readDecimal(text, back) && back == d;
}

// `x` one unit of its last digit away (up or down); none when that changes the number of digits.
std::optional<Decimal> neighbour(Decimal x, bool up) {
    for (std::size_t i = x.digits.size(); i-- > 0;) {
        char& c = x.digits[i];
        if (up ? c != '9' : c != '0') {
            c = static_cast<char>(c + (up ? 1 : -1));
            if (x.digits[0] == '0') return std::nullopt;
            return x;
        }
        c = up ? '0' : '9';
    }
    return std::nullopt;
}

// The digits of the shortest scientific form of finite, positive `d` that reads back as `d` (no trailing
// zeros), and its decimal exponent. Any decimal of up to 15 digits survives the trip through a normal
// double, so `d` rounded to 15 digits is its shortest form padded with zeros when one that short exists;
// otherwise 16 digits, or 17, which always read back. Subnormals hold fewer digits: every length is tried.
// Next to a power of two the doubles below are closer together than those above, and the rounded digits
// can miss while their neighbour one unit up still reads back.
Decimal shortestDigits(double d) {
    char buf[40];
    for (int precision = d < DBL_MIN ? 0 : 14;; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, d);
        const std::string text(buf);
        const std::size_t e = text.find('e');
        Decimal x;
        x.exponent = std::atoi(text.c_str() + e + 1);
        for (std::size_t i = 0; i < e; ++i)
            if (text[i] != '.') x.digits += text[i];
        std::optional<Decimal> found;
        if (precision >= 16 || readsBackAs(x, d)) {
            found = x;
        } else {
            for (bool up : {true, false})
                if (auto n = neighbour(x, up); !found && n && readsBackAs(*n, d)) found = n;
        }
        if (!found) continue;
        while (found->digits.size() > 1 && found->digits.back() == '0') found->digits.pop_back();
        return *found;
    }
}

}  // namespace

std::string numberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return "0";  // also turns -0 into "0"
    // The shortest digits that read back as the number, written plainly or in scientific form, whichever is
    // shorter (plainly when both are as long).
    const std::string sign = d < 0 ? "-" : "";
    const Decimal shortest = shortestDigits(std::fabs(d));
    const std::string& digits = shortest.digits;
    const int e = shortest.exponent;
    const int n = static_cast<int>(digits.size());
    std::string plain;
    if (e >= n - 1) {
        // A whole number is written with all of its digits, as exact as the double holds it.
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(d));
        plain = whole;
    } else if (e >= 0)
        plain =
            digits.substr(0, static_cast<std::size_t>(e) + 1) + "." + digits.substr(static_cast<std::size_t>(e) + 1);
    else
        plain = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    const std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + exp;
    return sign + (plain.size() <= scientific.size() ? plain : scientific);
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
    if (digits == 0) return nan;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < body.size() && body[j] >= '0' && body[j] <= '9') ++j, ++expDigits;
        if (expDigits == 0) return nan;
        i = j;
    }
    if (i != body.size()) return nan;
    // Too large or too small for a double reads as the nearest infinity or zero.
    double d = 0;
    if (!readDecimal(body, d)) return nan;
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
