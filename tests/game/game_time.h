// Game time for tests that run a whole GameApp on its manual clock: frames at the stage rate, with the
// network's answers delivered between them as the game's loop does.
#pragma once

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "game/run/GameApp.h"
#include "platform/net/HttpClientHooks.h"

namespace lullen::game::test_support {

/// Runs `ms` of game time.
inline void runGame(GameApp& app, double ms) {
    auto& rt = app.runtime();
    double end = rt.clock().now() + ms;
    while (rt.clock().now() < end) {
        rt.advance(std::min(rt.frameInterval(), end - rt.clock().now()));
        platform::HttpClientHooks::settle(app.http());
        app.http().poll();
    }
}

/// Runs frames until `done()` holds or `limitMs` have passed; returns whether it holds.
template <class F>
bool runGameUntil(GameApp& app, F done, double limitMs) {
    auto& rt = app.runtime();
    double end = rt.clock().now() + limitMs;
    while (!done() && rt.clock().now() < end) runGame(app, rt.frameInterval());
    return done();
}

}  // namespace lullen::game::test_support
