#include "platform/files/ExecutableFolder.h"

#include <SDL.h>

namespace lullen::platform {

std::optional<std::filesystem::path> executableFolder() {
    // SDL answers this on every platform it runs on and needs no initialisation for it.
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace lullen::platform
