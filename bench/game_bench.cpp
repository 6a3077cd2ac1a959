// The real game headless: start to first frame in a warm process, the tick of real scenes, and the
// per-frame cost (update + software render at 1280 × 768) of levels, with p50 and p99 over the frames;
// the busiest later scenes also with an item held and rubbed, so their rub loops run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "engine/display/MovieClip.h"
#include "engine/display/PathLookup.h"
#include "engine/display/Stage.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/runtime/Runtime.h"
#include "game/run/GameApp.h"
#include "game/run/Paths.h"
#include "game/shell/Mainclass.h"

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
    // The audio output's opening after the frame and the app's teardown (closing the output waits for
    // SDL's audio thread) are not timed.
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto app = std::make_unique<game::GameApp>(optionsFor(0), std::make_unique<engine::ManualClock>());
        auto out = std::make_unique<engine::HeadlessTarget>(app->runtime().stage());
        app->runtime().tick();
        out->snapshot();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        app->runtime().frameShown();  // the audio output opens after the first frame, untimed
        out.reset();
        app.reset();
    }
}
BENCHMARK(BM_StartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The game's symbol library as the start loads it (definitions only, their drawings read when first
// placed), and with every drawing read as well (arg 1), as the start used to.
void BM_LibraryLoad(benchmark::State& state) {
    const std::string assets = game::defaultAssetsDir();
    for (auto _ : state) {
        engine::SymbolLibrary library(assets + "/art");
        library.loadFolder(assets + "/library");
        library.validate();
        if (state.range(0)) library.loadArt();
    }
}
BENCHMARK(BM_LibraryLoad)
    ->ArgName("all_art")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Where a part of the shown level is drawn on the stage (the centre of its bounds).
engine::Point levelPartAt(game::GameApp& app, const std::string& path) {
    auto* main = dynamic_cast<game::Mainclass*>(app.document());
    auto* level = main ? main->bgClip() : nullptr;
    auto part = level ? engine::findByPath(*level, path) : nullptr;
    if (!part) return {640, 384};
    return part->getBounds(&app.runtime().stage()).center();
}

// The pointer's place in frame i when it moves over the scene.
engine::Point wander(int i) { return {200.0 + (i * 37) % 900, 200.0 + (i * 53) % 400}; }

// The update of one frame on a real scene: the clock moves one frame interval, so the scene's
// timers, tweens and timelines run as they would (advance fires them in time order); with the
// pointer moving, its hover tests are part of the update.
void levelTick(benchmark::State& state, int level, bool moving) {
    game::GameApp app(optionsFor(level), std::make_unique<engine::ManualClock>());
    app.runtime().frameShown();  // the audio output is open, as in the game after its first frame
    auto& rt = app.runtime();
    rt.advance(2000);  // the level is set up and its first step offered
    bench::FrameTimes times(state);
    int i = 0;
    for (auto _ : state) {
        times.frame([&] {
            if (moving) rt.stage().pointerMove(wander(i).x, wander(i).y);
            rt.advance(rt.frameInterval());
        });
        ++i;
    }
}
void BM_LevelTick(benchmark::State& state) { levelTick(state, static_cast<int>(state.range(0)), state.range(1) != 0); }
// Ticks of the game started without a level: the boot, from 2 s on (the consent and the preloader).
void BM_BootTick(benchmark::State& state) { levelTick(state, 0, false); }
BENCHMARK(BM_BootTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
BENCHMARK(BM_LevelTick)
    ->ArgNames({"level", "pointer_wandering"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({6, 1})
    ->Args({11, 1})
    ->Args({8, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3);

// Times frames of update + render after a first, full picture: each frame `input(i)` acts first. Counts
// the frames drawn and the rasterisations while timed.
template <class Input>
void timeFrames(benchmark::State& state, engine::Runtime& rt, engine::HeadlessTarget& out, Input input) {
    out.snapshot();
    const auto rasters = out.renderer().stats().rasterisations;
    const auto frames = out.renderer().stats().framesDrawn;
    {
        bench::FrameTimes times(state);
        int i = 0;
        for (auto _ : state) {
            times.frame([&] {
                input(i);
                rt.advance(rt.frameInterval());
                out.renderer().renderIfChanged();
            });
            ++i;
        }
    }
    const auto& st = out.renderer().stats();
    state.counters["frames_drawn"] = double(st.framesDrawn - frames);
    state.counters["rasterisations"] = double(st.rasterisations - rasters);
}

// Frames of a level (update + headless render at 1280 x 768). The first, full picture is drawn
// before timing; then either only the scene's own animation runs (pointer still), or the pointer
// also wanders over the scene, pressing nothing (hover tests, glows, redraws): on several scenes it
// draws few frames. Real play, with every frame drawn, is tour_frames_bench's.
void BM_LevelFrame(benchmark::State& state) {
    game::GameApp app(optionsFor(static_cast<int>(state.range(0))), std::make_unique<engine::ManualClock>());
    app.runtime().frameShown();  // the audio output is open, as in the game after its first frame
    const bool moving = state.range(1) != 0;
    auto& rt = app.runtime();
    engine::HeadlessTarget out(rt.stage());
    rt.advance(2000);  // the level is set up and its first step offered
    timeFrames(state, rt, out, [&](int i) {
        if (moving) rt.stage().pointerMove(wander(i).x, wander(i).y);
    });
    state.counters["full_redraws"] = double(out.renderer().stats().fullRedraws);
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"level", "pointer_wandering"})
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

// The first, full picture of a level once it is set up: every drawing on stage rasterised at once
// (the frame a player waits for when a scene opens). A fresh game for every picture, untimed.
void BM_LevelFirstPicture(benchmark::State& state) {
    std::size_t rasters = 0;
    for (auto _ : state) {
        game::GameApp app(optionsFor(static_cast<int>(state.range(0))), std::make_unique<engine::ManualClock>());
        app.runtime().frameShown();
        engine::HeadlessTarget out(app.runtime().stage());
        app.runtime().advance(2000);
        const auto start = std::chrono::steady_clock::now();
        out.snapshot();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        rasters = out.renderer().stats().rasterisations;
    }
    state.counters["rasterisations"] = double(rasters);
}
BENCHMARK(BM_LevelFirstPicture)
    ->ArgName("level")
    ->DenseRange(1, 8)
    ->Arg(11)
    ->Arg(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);

// A rub in progress: the level's item is held and rubbed back and forth over its target, so the
// rub gesture counts moves, steps the meter and the figure and keeps its loop sound going.
// Level 6 rubs the brush (item 3) over the baby; level 11 first puts the bubble bath (item 1) in,
// then rubs the sponge (item 2) over the mother, with the water loop.
void BM_LevelRubFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    game::GameApp app(optionsFor(level), std::make_unique<engine::ManualClock>());
    app.runtime().frameShown();  // the audio output is open, as in the game after its first frame
    auto& rt = app.runtime();
    auto& stage = rt.stage();
    engine::HeadlessTarget out(stage);
    rt.advance(2000);
    auto dragTo = [&](engine::Point from, engine::Point to) {
        stage.pointerMove(from.x, from.y);
        stage.pointerDown(from.x, from.y);
        rt.advance(rt.frameInterval());
        stage.pointerMove(to.x, to.y);
        rt.advance(rt.frameInterval());
        stage.pointerUp(to.x, to.y);
        rt.advance(500);
    };
    if (level == 11) dragTo(levelPartAt(app, "item1"), levelPartAt(app, "mom.tubfront"));
    const char* item = level == 11 ? "item2" : "item3";
    const char* target = level == 11 ? "mom.place1" : "baby.son";
    const auto at = levelPartAt(app, item);
    const auto over = levelPartAt(app, target);
    stage.pointerMove(at.x, at.y);
    stage.pointerDown(at.x, at.y);
    rt.advance(rt.frameInterval());
    timeFrames(state, rt, out, [&](int i) {
        // Back and forth across the target, 40 px either side, a new place every frame.
        const double dx = (i % 8 < 4 ? i % 4 : 4 - i % 4) * 20.0 - 40.0;
        stage.pointerMove(over.x + dx, over.y + (i % 2) * 6.0);
    });
    // Where the rub brought the meter (level 6) or the mother (level 11): shows the moves counted.
    auto* main = dynamic_cast<game::Mainclass*>(app.document());
    auto progress = main && main->bgClip()
                        ? engine::findByPath<engine::MovieClip>(*main->bgClip(), level == 11 ? "mom" : "loader_mc")
                        : nullptr;
    state.counters["progress_frame"] = progress ? progress->currentFrame() : 0;
}
BENCHMARK(BM_LevelRubFrame)
    ->ArgName("level")
    ->Arg(6)
    ->Arg(11)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
