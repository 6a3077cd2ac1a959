#include "engine/runtime/KeyMap.h"

#include <SDL.h>

namespace lullen::engine {

namespace {

// A device's own hardware keys: power, volume, and the media and application-control keys (which is how
// the platform layer reports a phone's keys), as opposed to the keys of a typing keyboard.
bool isHardwareKey(SDL_Keycode k) {
    if (!(k & SDLK_SCANCODE_MASK)) return false;  // a key that types a character
    const int sc = k & ~SDLK_SCANCODE_MASK;
    return sc == SDL_SCANCODE_POWER || (sc >= SDL_SCANCODE_MUTE && sc <= SDL_SCANCODE_VOLUMEDOWN) ||
           sc >= SDL_SCANCODE_AUDIONEXT;
}

}  // namespace

std::optional<DeviceKey> deviceKeyFor(int keyCode) {
    const SDL_Keycode k = keyCode;
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return DeviceKey::Back;
    if (k == SDLK_MENU || k == SDLK_APPLICATION) return DeviceKey::Menu;
    if (k == SDLK_F3 || k == SDLK_AC_SEARCH) return DeviceKey::Search;
    if (isHardwareKey(k)) return DeviceKey::Other;
    return std::nullopt;
}

int keyCodeNamed(const std::string& name) { return name.empty() ? 0 : SDL_GetKeyFromName(name.c_str()); }

}  // namespace lullen::engine
