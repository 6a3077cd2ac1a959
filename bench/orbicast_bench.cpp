// The more-games window headless against the local services: the per-frame cost (update + software render at
// 1280 × 768) while the list scrolls under a held arrow or runs on after a fling, recycling its rows, with
// p50 and p99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "FrameTimes.h"
#include "engine/display/Stage.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/runtime/Runtime.h"
#include "game/orbicast/MoreGamesApp.h"
#include "game/orbicast/OrbiCast.h"
#include "game/run/GameApp.h"
#include "platform/net/HttpClientHooks.h"
#include "services/LocalServices.h"

using namespace lullen;

namespace {

// The game on a plain scene against the local services, with the more-games window open on the list and
// its icons; step() runs one frame and lets the answers in.
struct OpenWindow {
    OpenWindow()
        : local(services::ServicesOptions::withData(LULLEN_SOURCE_DIR "/services/data"),
                [this] { return app ? app->runtime().clock().nowMs() : std::int64_t{0}; }) {}
    bool open() {
        auto dir = std::filesystem::temp_directory_path() / "lullen-orbicast-bench";
        std::filesystem::remove_all(dir);
        if (!local.start()) return false;
        game::Options o;
        o.scene = "DemoScene";
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.documentsDir = (dir / "docs").string();
        o.homeDir = dir.string();
        o.promoBase = local.promoBase();
        app = std::make_unique<game::GameApp>(o, std::make_unique<engine::ManualClock>());
        local.attach(app->http());
        game::OrbiCast::init(app->context(), o.gameKey);
        game::OrbiCast::initByEvent();
        for (int i = 0; i < 400; ++i) step();  // the list and its icons arrive
        game::OrbiCast::showMoreGamesApp(&stage());
        out = std::make_unique<engine::HeadlessTarget>(stage());
        return true;
    }
    ~OpenWindow() {
        out.reset();
        app.reset();
    }
    void step() {
        auto& rt = app->runtime();
        rt.advance(rt.frameInterval());
        platform::HttpClientHooks::settle(app->http());
        app->http().poll();
    }
    engine::Stage& stage() { return app->runtime().stage(); }
    game::MoreGamesApp& window() { return *game::OrbiCast::moreGames(); }

    services::LocalServices local;
    std::unique_ptr<game::GameApp> app;
    std::unique_ptr<engine::HeadlessTarget> out;
};

void BM_MoreGamesScrollFrame(benchmark::State& state) {
    OpenWindow w;
    if (!w.open()) {
        state.SkipWithError("the local services did not start");
        return;
    }
    auto& stage = w.stage();
    bench::FrameTimes times(state);
    int i = 0;
    for (auto _ : state) {
        if (i % 60 == 0) {  // alternate between the arrows, holding each for two seconds
            const char* arrow = (i / 60) % 2 == 0 ? "btnDown" : "btnUp";
            auto at = w.window().view().skin().getChildByName(arrow)->getBounds(&stage).center();
            stage.pointerUp(at.x, at.y);
            stage.pointerDown(at.x, at.y);
        }
        times.frame([&] {
            w.step();
            w.out->renderer().renderIfChanged();
        });
        ++i;
    }
}
BENCHMARK(BM_MoreGamesScrollFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

// Flings: every two seconds a quick drag over the list (four frames of 70 px), released, so the list
// runs on and slows down by itself; down the list first, then back up. The press and the drag's frames
// are timed with the rest.
void BM_MoreGamesFlingFrame(benchmark::State& state) {
    OpenWindow w;
    if (!w.open()) {
        state.SkipWithError("the local services did not start");
        return;
    }
    auto& stage = w.stage();
    const double x = stage.stageWidth() / 2;
    double y = 0;
    double dy = 0;
    bench::FrameTimes times(state);
    int i = 0;
    for (auto _ : state) {
        const int t = i % 60;
        times.frame([&] {
            if (t == 0) {
                dy = (i / 60) % 2 == 0 ? -70 : 70;
                y = dy < 0 ? 600 : 250;
                stage.pointerMove(x, y);
                stage.pointerDown(x, y);
            } else if (t <= 4) {
                y += dy;
                stage.pointerMove(x, y);
                if (t == 4) stage.pointerUp(x, y);
            }
            w.step();
            w.out->renderer().renderIfChanged();
        });
        ++i;
    }
    state.counters["list_y"] = w.window().view().listY();
}
BENCHMARK(BM_MoreGamesFlingFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
