/*
 * Reads single JSON members by type, with readInt and readText doing the lookups that readSmallInt
 * and readIdText build on.
 */
#include "game/orbicast/JsonMembers.h"

namespace lullen::game::json_members {

using nlohmann::json;

bool readInt(const json& j, const char* name, std::int64_t& out, bool required) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return !required;
    if (!it->is_number_integer()) return false;
    out = it->get<std::int64_t>();
    return true;
}

bool readSmallInt(const json& j, const char* name, int& out) {
    // Starts from `out` so that a missing member writes the same value back.
    std::int64_t v = out;
    // The range is checked in 64 bits, before the cast could lose anything.
    if (!readInt(j, name, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool readText(const json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool readIdText(const json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_number_integer()) {
        out = std::to_string(it->get<std::int64_t>());
        return true;
    }
    // Whatever is not an integer lands here, so 1.5 is refused and a missing id leaves `out`
    // alone.
    return readText(j, name, out);
}

}  // namespace lullen::game::json_members
