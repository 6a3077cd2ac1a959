// The real game headless: start to first frame, and the per-frame cost (update + software render at
// 1280 × 768) of the scenes, with p50 and p99 over the measured frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "FrameTimes.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/runtime/Runtime.h"
#include "game/run/GameApp.h"

using namespace lullen;

namespace {

game::Options optionsFor(int level) {
    game::Options o;
    auto dir = std::filesystem::temp_directory_path() / "lullen-game-bench";
    std::filesystem::create_directories(dir);
    o.dataDir = (dir / "data").string();
    o.documentsDir = (dir / "docs").string();
    o.homeDir = dir.string();
    o.consentBase = "http://127.0.0.1:9/";  // nothing listens: the consent defaults apply at once
    o.startLevel = level;
    return o;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        game::GameApp app(optionsFor(0), std::make_unique<engine::ManualClock>());
        engine::HeadlessTarget out(app.runtime().stage());
        app.runtime().tick();
        out.renderer().renderIfChanged();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Frames of a level with the pointer moving over it (hover tests, glow, redraws).
void BM_LevelFrame(benchmark::State& state) {
    game::GameApp app(optionsFor(static_cast<int>(state.range(0))), std::make_unique<engine::ManualClock>());
    auto& rt = app.runtime();
    engine::HeadlessTarget out(rt.stage());
    rt.advance(2000);  // the level is set up and its first step offered
    bench::FrameTimes times(state);
    int i = 0;
    for (auto _ : state) {
        times.frame([&] {
            rt.stage().pointerMove(200 + (i * 37) % 900, 200 + (i * 53) % 400);
            rt.advance(rt.frameInterval());
            out.renderer().renderIfChanged();
        });
        ++i;
    }
}
BENCHMARK(BM_LevelFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(12)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
