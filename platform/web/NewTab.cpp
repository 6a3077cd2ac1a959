#include "platform/web/NewTab.h"

#include <emscripten.h>

namespace lullen::platform::web {

namespace {

// With "noopener" window.open gives back null whether or not a tab opened, so asking is all it can say.
// clang-format off
EM_JS(int, openNoOpener, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool openInNewTab(const std::string& url) { return openNoOpener(url.c_str()) != 0; }

}  // namespace lullen::platform::web
