// A consent value: unset, a Boolean, an integer, a number or a text, with the conversions between them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lullen::game {

/// The unset value; its text form is "null".
struct Unset {
    bool operator==(const Unset&) const = default;
};

/// One value of the consent table or of a script operand.
using ConsentValue = std::variant<Unset, bool, std::int32_t, double, std::string>;

/// The type a name's prefix asks for ("bol", "str", "num", "int"); none for any other prefix.
enum class ValueType { Boolean, Text, Number, Integer };

/// The typed prefix of `name` (the text before its first underscore), or none when it names no type.
std::optional<ValueType> typeForName(std::string_view name);

/// Whether the value is the unset value.
inline bool isUnset(const ConsentValue& v) { return std::holds_alternative<Unset>(v); }

/// Shortest decimal form of a number ("NaN", "Infinity" and "-Infinity" for the special values).
std::string numberText(double d);

/// The number a text spells: decimal, or hexadecimal after "0x"; empty text gives 0, anything else NaN.
double textToNumber(std::string_view text);

/// A number cut toward zero and wrapped to 32 bits; NaN and the infinities give 0.
std::int32_t numberToInteger(double d);

/// The value's text form: "null", "true"/"false", decimal numbers, or the text itself.
std::string toText(const ConsentValue& v);

/// The value as a number: unset and texts that spell no number give NaN, Booleans 1 and 0.
double toNumber(const ConsentValue& v);

/// The value as a 32-bit integer (fraction cut, wrapped); unset and non-numbers give 0.
std::int32_t toInteger(const ConsentValue& v);

/// The value as a Boolean: false only for 0, NaN, the empty text and unset.
bool toBoolean(const ConsentValue& v);

/// The value converted to `type`; unset stays unset.
ConsentValue convertTo(const ConsentValue& v, ValueType type);

/// Whether the value's text form is "null" (the unset value or the text "null").
bool isNullText(const ConsentValue& v);

}  // namespace lullen::game
