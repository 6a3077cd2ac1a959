#include "platform/storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lullen::platform {

void saveBrowserStorageSoon() {
#ifdef __EMSCRIPTEN__
    // A page built without BrowserStorage.js has nowhere to save to.
    EM_ASM({
        if (Module['lullenStorage']) Module['lullenStorage'].saveSoon();
    });
#endif
}

}  // namespace lullen::platform
