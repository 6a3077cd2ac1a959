#pragma once
// What a key of the platform's keyboard means to the game. A device's keys (back, menu, search and its
// other hardware keys: power, volume, media and application-control keys) are device keys; the letters,
// digits, space and the rest of a desktop keyboard mean nothing, so a child's hand on the keyboard does not
// reach the game.
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace lullen::engine {

/// The device key that the platform's key code `keyCode` stands for, or nullopt for an ordinary key.
/// Escape and the device's back key are back; the menu and application keys are menu; F3 and the device's
/// search key are search; the device's other hardware keys are DeviceKey::Other.
std::optional<DeviceKey> deviceKeyFor(int keyCode);

/// The platform's key code for a key name ("a", "space", "escape", "f3", "volumeup"; any case); 0 when the
/// name is no key's.
int keyCodeNamed(const std::string& name);

}  // namespace lullen::engine
