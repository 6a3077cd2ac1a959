// The two scanners of the popup script: quoted parameter lists and brace groups.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lullen::game {

/// One scanned item: its name and its value (a parameter) or body (a group).
struct ScriptItem {
    std::string name;
    std::string value;
    bool operator==(const ScriptItem&) const = default;
};

/// Scans a parameter list (name:'value' items) in text order. A value runs from one single quote
/// to the next; an item whose quote never closes is dropped. Names are found by walking back from
/// the opening quote: the leftmost colon of the run ends the name, the nearest blank, tab or comma
/// before it (or the text's start) starts it. Runs in time linear in the text.
std::vector<ScriptItem> parsePrm(std::string_view text);

/// Scans brace groups (name:{body}) at depth 0 in text order; quotes play no part, a closing brace
/// at depth 0 is ignored, a group that never closes is dropped. Names are found as for parameters.
std::vector<ScriptItem> parseObj(std::string_view text);

}  // namespace lullen::game
