// The real game headless: start to first frame in a warm process, the tick of real scenes, and the
// per-frame cost (update + software render at 1280 × 768) of levels, with p50 and p99 over the frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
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
    // The app's teardown (closing the audio output waits for SDL's audio thread) is not timed.
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto app = std::make_unique<game::GameApp>(optionsFor(0), std::make_unique<engine::ManualClock>());
        auto out = std::make_unique<engine::HeadlessTarget>(app->runtime().stage());
        app->runtime().tick();
        out->snapshot();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        out.reset();
        app.reset();
    }
}
BENCHMARK(BM_StartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The update of one frame on a real scene: the clock moves one frame interval, so the scene's
// timers, tweens and timelines run as they would (advance fires them in time order).
void BM_LevelTick(benchmark::State& state) {
    game::GameApp app(optionsFor(static_cast<int>(state.range(0))), std::make_unique<engine::ManualClock>());
    auto& rt = app.runtime();
    rt.advance(2000);  // the level is set up and its first step offered
    bench::FrameTimes times(state);
    for (auto _ : state) times.frame([&] { rt.advance(rt.frameInterval()); });
}
BENCHMARK(BM_LevelTick)
    ->ArgName("level")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3);

// Frames of a level (update + headless render at 1280 x 768). The first, full picture is drawn
// before timing; then either only the scene's own animation runs (pointer still), or the pointer
// also moves over the scene (hover tests, glows, redraws).
void BM_LevelFrame(benchmark::State& state) {
    game::GameApp app(optionsFor(static_cast<int>(state.range(0))), std::make_unique<engine::ManualClock>());
    const bool moving = state.range(1) != 0;
    auto& rt = app.runtime();
    engine::HeadlessTarget out(rt.stage());
    rt.advance(2000);  // the level is set up and its first step offered
    out.snapshot();
    const auto rasters = out.renderer().stats().rasterisations;
    const auto frames = out.renderer().stats().framesDrawn;
    {
        bench::FrameTimes times(state);
        int i = 0;
        for (auto _ : state) {
            times.frame([&] {
                if (moving) rt.stage().pointerMove(200 + (i * 37) % 900, 200 + (i * 53) % 400);
                rt.advance(rt.frameInterval());
                out.renderer().renderIfChanged();
            });
            ++i;
        }
    }
    const auto& st = out.renderer().stats();
    state.counters["frames_drawn"] = double(st.framesDrawn - frames);
    state.counters["full_redraws"] = double(st.fullRedraws);
    state.counters["rasterisations"] = double(st.rasterisations - rasters);
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"level", "pointer_moving"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({12, 1})
    ->Args({4, 1})
    ->Args({5, 1})
    ->Args({6, 1})
    ->Args({11, 1})
    ->Args({7, 1})
    ->Args({8, 0})
    ->Args({8, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
