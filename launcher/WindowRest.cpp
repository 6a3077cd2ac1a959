/*
 * Takes a game from scenario time to real time in a window, and returns to the scenario only when
 * the window's loop ends.
 */
#include "launcher/WindowRest.h"

#include <iostream>
#include <stdexcept>

#include "engine/runtime/RunLoop.h"
#include "engine/runtime/Window.h"
#include "game/run/GameApp.h"

namespace lullen::game {

bool windowCommand(const std::vector<std::string>& w, GameApp* app, std::string& error) {
    if (w.empty() || w[0] != "window") return false;
    if (w.size() != 1) {
        error = "usage: window";
        return true;
    }
    // One test covers both needs: a running app, and a manual clock that can be switched to real
    // time.
    auto* clock = app ? dynamic_cast<engine::ManualClock*>(&app->runtime().clock()) : nullptr;
    if (!clock) {
        error = "`window` needs the running game (after `app`)";
        return true;
    }
    engine::WindowOptions wo;
    wo.title = "Lullen";
    try {
        engine::Window window(app->runtime(), wo);
        // Done only after the window has opened, so a failure to open leaves the clock under the
        // scenario's control.
        clock->followRealTime();
        std::cout << "resting in a window" << std::endl;
        engine::runWindowLoop(app->runtime(), window);
    } catch (const std::runtime_error& e) {
        error = std::string("no window: ") + e.what();
    }
    return true;
}

}  // namespace lullen::game
