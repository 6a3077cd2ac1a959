// SIGTERM and SIGINT end the window's main loop as closing the window does, with the "exiting"
// event, on SDL's dummy video driver and with no handlers of SDL's own.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/runtime/RunLoop.h"
#include "engine/runtime/StopSignals.h"
#include "engine/runtime/Window.h"

using namespace lullen::engine;

namespace {

// A signal and whether the loop is animating (ticking every frame) or asleep with nothing to do.
class StopSignalsTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(StopSignalsTest, TheSignalEndsTheLoopWithExiting) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // nothing but the loop's own handling stands in the way
    Runtime rt{std::make_unique<RealClock>()};
    Window win(rt, WindowOptions{});
    std::vector<std::string> lifecycle;
    Scope scope;
    rt.lifecycle().addEventListener(
        events::Exiting, [&](Event& e) { lifecycle.push_back(e.type()); }, scope);
    const int sig = std::get<0>(GetParam());
    const bool animating = std::get<1>(GetParam());
    if (animating) rt.timers().everyFrame([] {}, scope);
    std::thread sender([sig] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(getpid(), sig);
    });
    const auto t0 = std::chrono::steady_clock::now();
    runWindowLoop(rt, win);  // without its handling the signal ends the test program here
    sender.join();
    EXPECT_EQ(lifecycle, std::vector<std::string>{events::Exiting});
    if (animating)
        EXPECT_GT(rt.ticks(), 0);
    else
        EXPECT_EQ(rt.ticks(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    // Outside the loop the signal's action is what it was before.
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, StopSignalsTest,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGINT), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == SIGTERM ? "Term" : "Int") +
                                    (std::get<1>(info.param) ? "Animating" : "Asleep");
                         });

TEST(StopSignals, AnIgnoredSignalStaysIgnored) {
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &before);
    {
        StopSignals stop;
        struct sigaction now {};
        sigaction(SIGINT, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        raise(SIGINT);
        EXPECT_FALSE(stop.received());
    }
    sigaction(SIGINT, &before, nullptr);
}

}  // namespace
