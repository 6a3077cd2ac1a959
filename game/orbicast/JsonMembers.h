#pragma once
// Typed reads of one member of a service's JSON object. Each gives false when the member is there with the
// wrong type (the whole answer is then dropped); a missing or null member leaves `out` as it was.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace lullen::game::json_members {

/// An integer member; `required` makes a missing one fail too.
bool readInt(const nlohmann::json& j, const char* name, std::int64_t& out, bool required = false);
/// An integer member that fits 32 bits.
bool readSmallInt(const nlohmann::json& j, const char* name, int& out);
/// A text member.
bool readText(const nlohmann::json& j, const char* name, std::string& out);
/// An id given as an integer or a text, kept as text.
bool readIdText(const nlohmann::json& j, const char* name, std::string& out);

}  // namespace lullen::game::json_members
