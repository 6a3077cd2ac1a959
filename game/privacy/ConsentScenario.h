// What the scenario runner reads of the consent subsystem: consent values and the open popup's elements.
#pragma once

#include <optional>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/scenario/ScenarioValue.h"

namespace lullen::game {

/// The consent value `name` (unset reads as null); none while there is no privacy manager.
std::optional<engine::ScenarioValue> readConsentValue(const std::string& name);

/// The element NAME of the open popup ("NAME.btn" for a text's link button); null with `error` when missing.
engine::DisplayObject* popupElementObject(const std::string& name, std::string& error);

}  // namespace lullen::game
