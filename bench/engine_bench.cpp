// Engine costs on a busy scene: 50 timeline clips moving vector art and 10 text fields.
//   tick          the update of one frame (the clock advancing: timelines, timers, tweens, events), p50/p99
//   render        composing that frame: headless (software) and, when one opens, in a window
//   unchanged     a frame in which nothing changed (must not rasterise or redraw)
//   startup       creating runtime, library and renderer up to the first picture
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "FrameTimes.h"
#include "engine/display/MovieClip.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Window.h"
#include "engine/text/TextField.h"

using namespace lullen::engine;

namespace {

constexpr const char* kArt =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-40 -40 80 80" width="80" height="80">
  <circle r="36" fill="#e07020" stroke="#603010" stroke-width="3"/>
  <circle cx="-6" cy="-6" r="24" fill="#ffe070" fill-opacity="0.6"/>
  <path d="M-18,-8 q6,-10 12,0 M6,-8 q6,-10 12,0 M-16,12 q16,14 32,0" fill="none" stroke="#402010" stroke-width="4"/>
</svg>)svg";

// The art folder, written once per run.
const std::string& artDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("lullen-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::ofstream(d / "blob.svg") << kArt;
        return d.string();
    }();
    return dir;
}

Placement key(int frame, double x, double y, double rot, double scale, double alpha) {
    Placement p;
    p.frame = frame;
    p.x = x;
    p.y = y;
    p.rotation = rot;
    p.scaleX = p.scaleY = scale;
    p.alpha = alpha;
    p.tween = true;
    return p;
}

// A 30-frame clip whose art glides right, turns, grows and fades, then comes back.
SymbolDef clipDef() {
    SymbolDef d;
    d.className = "BenchClip";
    d.file = "bench";
    d.totalFrames = 30;
    ChildDef c;
    c.name = "art";
    c.kind = ChildKind::Art;
    c.art = "blob.svg";
    c.from = 1;
    c.to = 30;
    c.keys = {key(1, 0, 0, 0, 1, 1), key(15, 40, 10, 90, 1.3, 0.6), key(30, 0, 0, 0, 1, 1)};
    d.children.push_back(c);
    return d;
}

struct Scene {
    std::unique_ptr<Runtime> rt;
    explicit Scene() : rt(std::make_unique<Runtime>(std::make_unique<ManualClock>(), artDir())) {
        rt->library().add(clipDef());
        Stage& stage = rt->stage();
        for (int i = 0; i < 50; ++i) {
            auto clip = rt->library().create("BenchClip");
            clip->setPosition(80 + (i % 10) * 115, 80 + (i / 10) * 120);
            if (i % 3 == 0) clip->gotoAndPlay(1 + i % 30);  // not all in step
            stage.addChild(clip);
        }
        for (int i = 0; i < 10; ++i) {
            auto t = std::make_shared<TextField>();
            t->setBoxSize(230, 40);
            TextFormat f;
            f.size = 22;
            f.color = 0x203050;
            t->setDefaultTextFormat(f);
            t->setText("Field " + std::to_string(i + 1) + ": hello");
            t->setPosition(20 + (i % 5) * 250, 660 + (i / 5) * 50);
            stage.addChild(t);
        }
    }
};

void reportCache(benchmark::State& state, const Renderer& r, std::uint64_t rasterStart, std::uint64_t framesStart) {
    state.counters["rasters_per_frame"] = benchmark::Counter(double(r.stats().rasterisations - rasterStart) /
                                                             std::max<double>(1, double(state.iterations())));
    state.counters["frames_drawn"] = double(r.stats().framesDrawn - framesStart);
    state.counters["quads"] = double(r.stats().quadsLastFrame);
}

// One frame of update with the clock moving a frame interval, so timers and tweens run too.
void BM_Tick(benchmark::State& state) {
    Scene s;
    lullen::bench::FrameTimes times(state);
    for (auto _ : state) times.frame([&] { s.rt->advance(s.rt->frameInterval()); });
}
BENCHMARK(BM_Tick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Per-frame render cost after a tick; the first pass over the animation warms the raster cache.
void renderAfterTicks(benchmark::State& state, Runtime& rt, Renderer& r) {
    for (int i = 0; i < 30; ++i) {
        rt.tick();
        r.renderIfChanged();
    }
    auto rs = r.stats().rasterisations, fs = r.stats().framesDrawn;
    for (auto _ : state) {
        state.PauseTiming();
        rt.tick();
        state.ResumeTiming();
        r.renderIfChanged();
    }
    reportCache(state, r, rs, fs);
}

void BM_RenderHeadless(benchmark::State& state) {
    Scene s;
    HeadlessTarget out(s.rt->stage());
    renderAfterTicks(state, *s.rt, out.renderer());
}
BENCHMARK(BM_RenderHeadless)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RenderWindow(benchmark::State& state) {
    Scene s;
    std::unique_ptr<Window> w;
    try {
        w = std::make_unique<Window>(*s.rt, WindowOptions{});
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no window here: ") + e.what()).c_str());
        for (auto _ : state) {}
        return;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen") {
        // Such a driver shows nothing: its frames would be those of a surface in memory.
        state.SkipWithError(("no window on SDL's " + driver + " video driver: run it on a display").c_str());
        for (auto _ : state) {}
        return;
    }
    state.SetLabel(driver + (w->accelerated() ? ", accelerated" : ", software"));
    renderAfterTicks(state, *s.rt, w->renderer());
}
BENCHMARK(BM_RenderWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Update and render of one frame together, with per-frame percentiles.
void BM_FrameUpdateAndRender(benchmark::State& state) {
    Scene s;
    HeadlessTarget out(s.rt->stage());
    for (int i = 0; i < 30; ++i) {
        s.rt->tick();
        out.renderer().renderIfChanged();
    }
    lullen::bench::FrameTimes times(state);
    for (auto _ : state)
        times.frame([&] {
            s.rt->advance(s.rt->frameInterval());
            out.renderer().renderIfChanged();
        });
}
BENCHMARK(BM_FrameUpdateAndRender)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_UnchangedFrame(benchmark::State& state) {
    Scene s;
    HeadlessTarget out(s.rt->stage());
    s.rt->tick();
    out.renderer().renderIfChanged();
    auto rs = out.renderer().stats().rasterisations, fs = out.renderer().stats().framesDrawn;
    for (auto _ : state) benchmark::DoNotOptimize(out.renderer().renderIfChanged());
    reportCache(state, out.renderer(), rs, fs);
    if (out.renderer().stats().framesDrawn != fs) state.SkipWithError("an unchanged frame was redrawn");
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Scene s;
        HeadlessTarget out(s.rt->stage());
        benchmark::DoNotOptimize(out.snapshot());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
