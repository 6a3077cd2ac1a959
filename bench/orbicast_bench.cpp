// The more-games window headless against the local services: the per-frame cost (update + software render at
// 1280 × 768) while the list scrolls under a held arrow, recycling its rows, with p50 and p99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "FrameTimes.h"
#include "engine/display/Stage.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/runtime/Runtime.h"
#include "game/orbicast/MoreGamesApp.h"
#include "game/orbicast/OrbiCast.h"
#include "game/run/GameApp.h"
#include "platform/net/HttpClientHooks.h"
#include "tools/services/LocalServices.h"

using namespace lullen;

namespace {

void BM_MoreGamesScrollFrame(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "lullen-orbicast-bench";
    std::filesystem::remove_all(dir);
    game::GameApp* current = nullptr;
    services::LocalServices local(services::ServicesOptions::withData(LULLEN_SOURCE_DIR "/tools/services/data"),
                                  [&] { return current ? current->runtime().clock().nowMs() : std::int64_t{0}; });
    if (!local.start()) {
        state.SkipWithError("the local services did not start");
        return;
    }
    game::Options o;
    o.scene = "DemoScene";
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.documentsDir = (dir / "docs").string();
    o.homeDir = dir.string();
    o.promoBase = local.promoBase();
    game::GameApp app(o, std::make_unique<engine::ManualClock>());
    current = &app;
    local.attach(app.http());
    auto& rt = app.runtime();
    auto step = [&] {
        rt.advance(rt.frameInterval());
        platform::HttpClientHooks::settle(app.http());
        app.http().poll();
    };
    game::OrbiCast::init(app.context(), o.gameKey);
    game::OrbiCast::initByEvent();
    for (int i = 0; i < 400; ++i) step();  // the list and its icons arrive
    game::OrbiCast::showMoreGamesApp(&rt.stage());
    engine::HeadlessTarget out(rt.stage());
    auto& window = *game::OrbiCast::moreGames();
    bench::FrameTimes times(state);
    int i = 0;
    for (auto _ : state) {
        if (i % 60 == 0) {  // alternate between the arrows, holding each for two seconds
            const char* arrow = (i / 60) % 2 == 0 ? "btnDown" : "btnUp";
            auto at = window.view().skin().getChildByName(arrow)->getBounds(&rt.stage()).center();
            rt.stage().pointerUp(at.x, at.y);
            rt.stage().pointerDown(at.x, at.y);
        }
        times.frame([&] {
            step();
            out.renderer().renderIfChanged();
        });
        ++i;
    }
    current = nullptr;
}
BENCHMARK(BM_MoreGamesScrollFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
