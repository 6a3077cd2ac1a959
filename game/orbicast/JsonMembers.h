#pragma once
// Lenient reads of one member of a service's JSON object, as a real service sends them: numbers also as
// numeric texts ("31") or as numbers without a fraction, flags also as Booleans, texts capped at what the
// screen shows. Each gives false when the member is there in a form that cannot be used (the caller then
// skips the entry, naming the member); a missing or null member leaves `out` as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace lullen::game::json_members {

/// The longest title or name a promotion answer may give (the rows and the banner show one line).
inline constexpr std::size_t kMaxTitleChars = 100;
/// The longest other text (image names, stamps).
inline constexpr std::size_t kMaxShortText = 256;
/// The longest web or store address taken; a longer one is not cut (it would lead elsewhere) but refused.
inline constexpr std::size_t kMaxAddressBytes = 2048;

/// An integer member: a JSON integer, a finite number without fraction, a text spelling one, or a
/// Boolean (1 or 0). `required` makes a missing one fail too.
bool readInt(const nlohmann::json& j, const char* name, std::int64_t& out, bool required = false);
/// An integer member, as readInt, that fits 32 bits.
bool readSmallInt(const nlohmann::json& j, const char* name, int& out);
/// A count (a list's `total`): any finite number or numeric text, its fraction cut, held to [-1, 10^9].
bool readCount(const nlohmann::json& j, const char* name, std::int64_t& out);
/// A text member, or a number's decimal form, cut to `maxChars` characters.
bool readText(const nlohmann::json& j, const char* name, std::string& out, std::size_t maxChars = kMaxShortText);
/// An address member: a text of at most kMaxAddressBytes.
bool readAddress(const nlohmann::json& j, const char* name, std::string& out);
/// An id given as an integer, a number without fraction or a text, kept as text.
bool readIdText(const nlohmann::json& j, const char* name, std::string& out);
/// A flag: true, 1, "true" or "1" is true; false, 0, "false" or "0" is false. False for other forms.
bool readFlag(const nlohmann::json& j, const char* name, bool& out);

}  // namespace lullen::game::json_members
