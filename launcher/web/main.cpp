// Entry point of the game in a browser page: one run on the page's canvas, a step of the loop on each of
// the page's animation frames, the page's visibility as the app's activation.
#include <SDL.h>
#include <emscripten.h>
#include <unicode/putil.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/LoopHost.h"
#include "engine/runtime/RunLoop.h"
#include "engine/runtime/Window.h"
#include "game/localization/DeviceLanguage.h"
#include "game/run/GameApp.h"
#include "platform/log/Log.h"
#include "platform/web/AnimationFrames.h"
#include "platform/web/BrowserLanguages.h"
#include "platform/web/DeviceMotion.h"
#include "platform/web/PageVisibility.h"

#ifndef LULLEN_ICU_DATA_DIR
#define LULLEN_ICU_DATA_DIR "/icu"
#endif

namespace lullen::game {

namespace {

// The page's query as "--name value" arguments of the game's command line, for a page served from this
// machine only (a developer's or a test's: the local services' addresses, the language, a level); a page
// from anywhere else takes none, so no link can point a child's game at other services.
// clang-format off
EM_JS(char*, pageArguments, (), {
    var loopback = ["127.0.0.1", "localhost", "[::1]"].indexOf(location.hostname) >= 0;
    var allowed = ["lang", "consent-base", "privacy-page-url", "promo-base", "ads", "ads-base", "ads2-base",
                   "level"];
    var lines = [];
    if (loopback) {
        new URLSearchParams(location.search).forEach(function(value, key) {
            var plain = value.length <= 2048;
            for (var i = 0; i < value.length; i++) {
                var c = value.charCodeAt(i);
                if (c < 32 || c == 127) plain = false;
            }
            if (allowed.indexOf(key) >= 0 && plain) lines.push("--" + key, value);
        });
    }
    var text = lines.join(String.fromCharCode(10));
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

std::vector<std::string> pageArgumentList() {
    std::vector<std::string> args;
    char* lines = pageArguments();
    std::string text(lines ? lines : "");
    std::free(lines);
    std::size_t start = 0;
    while (!text.empty() && start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

// Tells the page (and a test reading its console) when the first frame was shown.
// clang-format off
EM_JS(void, noteFirstFrame, (), {
    Module.firstFrameMs = performance.now();
    console.log("lullen: first frame after " + Math.round(Module.firstFrameMs) + " ms");
});
// clang-format on

// The page's window as the loop's host: the browser's next animation frame is the loop's sleep, and the
// first frame drawn is noted for the page.
class PageHost final : public engine::LoopHost {
public:
    explicit PageHost(engine::Window& window) : window_(window) {}
    bool processEvents(engine::Runtime& rt) override { return window_.processEvents(rt); }
    bool renderIfChanged() override {
        const bool drew = window_.renderIfChanged();
        if (drew && !shownOnce_) noteFirstFrame();
        shownOnce_ = shownOnce_ || drew;
        return drew;
    }
    void waitForEvents(double) override {}

private:
    engine::Window& window_;
    bool shownOnce_ = false;
};

// Everything the page's run holds; it lives until the game ends (a page is never torn down before).
struct PageRun {
    explicit PageRun(const Options& o) : app(o, std::make_unique<engine::RealClock>()) {
        engine::WindowOptions wo;
        wo.title = "Lullen";
        // A page cannot close itself: the back key goes to the game only, and leaving is the browser's.
        wo.backExits = false;
        window = std::make_unique<engine::Window>(app.runtime(), wo);
        host = std::make_unique<PageHost>(*window);
        visibility = std::make_unique<platform::web::PageVisibility>();
        engine::Accelerometer& accel = app.runtime().accelerometer();
        motion = std::make_unique<platform::web::DeviceMotion>([&accel](double x, double y, double z) {
            accel.setSupported(true);  // a phone's browser reports from the page's first frames on
            accel.report(x, y, z);
        });
    }

    // One step of the desktop loop without its sleep: the browser calls again on its next frame.
    bool frame() { return engine::runWindowFrame(app.runtime(), *host); }

    GameApp app;
    std::unique_ptr<platform::web::PageVisibility> visibility;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<PageHost> host;
    std::unique_ptr<platform::web::DeviceMotion> motion;
};

// What the page shows once the game has ended (it asked to exit): the canvas stays, a line says so.
// clang-format off
EM_JS(void, showEnded, (), {
    var status = document.getElementById("status");
    if (status) {
        status.style.display = "";
        status.textContent = "The game has ended. Reload the page to play again.";
    }
});
// clang-format on

}  // namespace

}  // namespace lullen::game

int main() {
    using namespace lullen;
    // ICU's data archive comes with the page's data file (the library itself carries none).
    u_setDataDirectory(LULLEN_ICU_DATA_DIR);
    std::string error;
    auto parsed = game::parseOptions(game::pageArgumentList(), error);
    if (!parsed) {
        platform::log("lullen", "the page's options are ignored: " + error);
        parsed = game::Options{};
    }
    game::Options o = *parsed;
    if (o.lang.empty()) o.lang = game::preferredDeviceLanguage(platform::web::browserLanguages());
    try {
        auto* run = new game::PageRun(o);
        platform::web::runEachAnimationFrame([run] { return run->frame(); },
                                             [] {
                                                 platform::log("lullen", "the game has ended");
                                                 game::showEnded();
                                             });
    } catch (const std::exception& e) {
        platform::log("lullen", std::string("the game did not start: ") + e.what());
        return 1;
    }
    return 0;
}
