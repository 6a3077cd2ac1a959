#pragma once
// The scenario language's view of the grown-ups' check and of the links the game opened: the check's parts
// as targets (`parentgate.key.0` … `parentgate.key.9`, `parentgate.clear`, `parentgate.ok`,
// `parentgate.btnClose`), its `parentgate.answer` and `parentgate.locked`, and the conditions
// `links opened count OP N` and `links opened contains "TEXT"`.
#include <optional>
#include <string>
#include <vector>

#include "engine/scenario/ScenarioValue.h"

namespace lullen::engine {
class DisplayObject;
}

namespace lullen::game {

struct GameContext;

/// `parentgate` and the parts below it on the check on show; null when the names are not these (with `error`
/// set when they are but no check shows).
engine::DisplayObject* gateObject(GameContext& ctx, const std::vector<std::string>& names, std::size_t& used,
                                  std::string& error);

/// `parentgate.answer` (the number that passes) and `parentgate.locked`; nullopt for other paths.
std::optional<engine::ScenarioValue> gateValue(GameContext& ctx, const std::string& path, std::string& error);

/// `links opened count OP N` and `links opened contains "TEXT"` over the addresses the opener of the run `ctx`
/// belongs to handed on (none without a run); nullopt for other conditions.
std::optional<bool> linksCondition(GameContext* ctx, const std::vector<std::string>& words, std::string& error);

}  // namespace lullen::game
