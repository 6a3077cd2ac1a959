// Entry point of the game in a browser page: one run on the page's canvas, a step of the loop on each of
// the page's animation frames, the page's visibility as the app's activation.
#include <SDL.h>
#include <emscripten.h>
#include <unicode/putil.h>

#include <exception>
#include <memory>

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

// Everything the page's run holds; it lives until the game ends (a page is never torn down before).
struct PageRun {
    explicit PageRun(const Options& o) : app(o, std::make_unique<engine::RealClock>()) {
        engine::WindowOptions wo;
        wo.title = "Lullen";
        // A page cannot close itself: the back key goes to the game only, and leaving is the browser's.
        wo.backExits = false;
        window = std::make_unique<engine::Window>(app.runtime(), wo);
        engine::Accelerometer& accel = app.runtime().accelerometer();
        motion = std::make_unique<platform::web::DeviceMotion>([&accel](double x, double y, double z) {
            accel.setSupported(true);  // a phone's browser reports from the page's first frames on
            accel.report(x, y, z);
        });
    }

    // One step of the desktop loop without its sleep: the browser calls again on its next frame.
    bool frame() {
        engine::Runtime& rt = app.runtime();
        if (!window->processEvents(rt)) return false;
        rt.pump();
        if (rt.exitRequested()) return true;  // the next step sends "exiting" and ends the loop
        if (window->renderIfChanged()) rt.frameShown();
        return true;
    }

    GameApp app;
    platform::web::PageVisibility visibility;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<platform::web::DeviceMotion> motion;
};

// What the page shows once the game has ended (it asked to exit): the canvas stays, a line says so.
EM_JS(void, showEnded, (), {
    var status = document.getElementById("status");
    if (status) {
        status.style.display = "";
        status.textContent = "The game has ended. Reload the page to play again.";
    }
});

}  // namespace

}  // namespace lullen::game

int main() {
    using namespace lullen;
    // ICU's data archive comes with the page's data file (the library itself carries none).
    u_setDataDirectory(LULLEN_ICU_DATA_DIR);
    game::Options o;
    o.lang = game::preferredDeviceLanguage(platform::web::browserLanguages());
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
