/*
 * Reads single members of a JSON object into typed variables, tolerating the different forms a
 * service may use for one value. Whole numbers go through wholeOf, which the integer, id and flag
 * readers share, while counts and texts have their own conversions. Each reader assigns `out` only
 * once the value is accepted, so a failed read leaves the caller's earlier value in place.
 */
#include "game/orbicast/JsonMembers.h"

#include <algorithm>
#include <cmath>

#include "platform/text/NumberText.h"
#include "platform/text/TextCap.h"

namespace lullen::game::json_members {

using nlohmann::json;

namespace {

std::optional<std::int64_t> wholeOf(const json& v) {
    if (v.is_number_integer()) {
        // The library keeps large positive integers as unsigned. Without this test
        // 9223372036854775808 would turn negative in the conversion below.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        return v.get<std::int64_t>();
    }
    // An id of 2^53 or more has no exact double; a service never sends one.
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (v.is_number_float()) return platform::wholeNumberWithin(v.get<double>(), -kExact, kExact);
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const auto n = platform::finiteNumber(v.get_ref<const std::string&>());
        return n ? platform::wholeNumberWithin(*n, -kExact, kExact) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

bool readInt(const json& j, const char* name, std::int64_t& out, bool required) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return !required;
    auto v = wholeOf(*it);
    if (!v) return false;
    out = *v;
    return true;
}

bool readSmallInt(const json& j, const char* name, int& out) {
    // Starting from the current value makes a missing member pass the range test and write the
    // same number back.
    std::int64_t v = out;
    if (!readInt(j, name, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool readCount(const json& j, const char* name, std::int64_t& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    std::optional<double> v;
    // Booleans are not numbers to the library, so `true` is refused as a count although readInt
    // takes it as 1.
    if (it->is_number()) v = it->get<double>();
    if (it->is_string()) v = platform::finiteNumber(it->get_ref<const std::string&>());
    if (!v || !std::isfinite(*v)) return false;
    // Clamping first keeps the value inside the bounds of the truncation, so its result can be
    // dereferenced: 12.7 gives 12, -7 gives -1 and 3e12 gives 1000000000.
    out = *platform::truncatedWithin(std::clamp(*v, -1.0, 1e9), -1, 1000000000);
    return true;
}

bool readText(const json& j, const char* name, std::string& out, std::size_t maxChars) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    // 31 becomes "31", but 31.0 is stored as a floating-point number and is refused below.
    if (it->is_number_integer()) {
        out = it->dump();
        return true;
    }
    if (!it->is_string()) return false;
    out = platform::capText(it->get_ref<const std::string&>(), maxChars);
    return true;
}

bool readAddress(const json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxAddressBytes) return false;
    out = it->get<std::string>();
    return true;
}

bool readIdText(const json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    // Numbers take the wholeOf path so that 31.0 also becomes "31", which readText alone would
    // refuse.
    if (it->is_number()) {
        auto v = wholeOf(*it);
        if (!v) return false;
        out = std::to_string(*v);
        return true;
    }
    return readText(j, name, out, kMaxShortText);
}

bool readFlag(const json& j, const char* name, bool& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        if (s == "true" || s == "1") return out = true, true;
        if (s == "false" || s == "0") return out = false, true;
        return false;
    }
    auto v = wholeOf(*it);
    // A number other than 0 or 1, such as 2, is refused instead of counting as true.
    if (!v || (*v != 0 && *v != 1)) return false;
    out = *v == 1;
    return true;
}

}  // namespace lullen::game::json_members
