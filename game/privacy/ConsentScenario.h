// What the scenario runner reads of the consent subsystem: consent values and the open popup's elements.
#pragma once

#include <optional>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/scenario/ScenarioValue.h"

namespace lullen::game {

/// The consent value `name` (unset reads as null); none while there is no privacy manager.
std::optional<engine::ScenarioValue> readConsentValue(const std::string& name);

/// A part of a popup element that a finger aims at: a gate's key, cell or button by its name ("b5", "bb",
/// "btnUp"), or a task's answer showing the right number ("right") or another one ("wrong"); null when
/// `element` has no such part.
engine::DisplayObject* popupPart(engine::DisplayObject& element, const std::string& part);

/// A script property of a popup element (`state`, `userAge`, …) for conditions; none for other objects.
std::optional<engine::ScenarioValue> popupElementProperty(engine::DisplayObject& element, const std::string& prop);

/// The privacy page's clip (parts `txt`, `btnScroll`, `btnClose`); null with `error` before the manager exists.
engine::DisplayObject* privacyPageObject(std::string& error);

/// The element NAME of the open popup ("NAME.btn" for a text's link button); null with `error` when missing.
engine::DisplayObject* popupElementObject(const std::string& name, std::string& error);

}  // namespace lullen::game
