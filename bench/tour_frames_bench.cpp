// Frame times over the whole game: the built-in tour and the whole-game scenario played through the
// scenario runner with every frame drawn as it would be on screen, headless (a surface in memory) and in
// a real window (needs a display, e.g. Xvfb). A frame is everything the game does in one frame interval:
// the timers that fell due, the tick (timelines, frame callbacks, tweens, pollers), the input the
// scenario gave and the drawing; the runner's own work (finding objects, reading values, its checks
// and waiting for the local services' answers) is not counted, and pictures are not taken.
//
// Each run reports per scene p50, p99, p99.9 and the maximum as counters (SCENE_max_ms and so on) and
// prints a table with the slowest frames of each scene and their causes: the rasters made in the frame,
// whether it was drawn whole and the fraction of the output redrawn. After the scenario the game stays
// on its last screen for a few seconds, so the final screen's frames at rest are counted too.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "engine/display/MovieClip.h"
#include "engine/display/PathLookup.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Window.h"
#include "engine/scenario/ScenarioRunner.h"
#include "game/run/Options.h"
#include "game/run/Paths.h"
#include "launcher/GameScenarioHost.h"
#include "platform/lifetime/Scope.h"

using namespace lullen;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

/// One frame's time and what the renderer did in it.
struct Frame {
    double ms = 0;
    double gameMs = 0;  // the game clock when it ended
    std::uint64_t rasters = 0;
    bool drawn = false;
    bool full = false;
    double damage = 0;  // fraction of the output's pixels redrawn
};

/// The frames of one run, by scene.
struct Recording {
    std::vector<std::string> order;  // scenes in the order first seen
    std::map<std::string, std::vector<Frame>> frames;
    void add(const std::string& scene, const Frame& f) {
        auto [it, fresh] = frames.try_emplace(scene);
        if (fresh) order.push_back(scene);
        it->second.push_back(f);
    }
};

/// Draws every frame of a running app and times it; the runner's own calls are not counted.
class TimedApp final : public engine::ScenarioApp {
public:
    TimedApp(std::unique_ptr<engine::ScenarioApp> inner, bool window, Recording& rec)
        : inner_(std::move(inner)), rec_(rec) {
        auto& rt = inner_->runtime();
        if (window) {
            engine::WindowOptions wo;
            wo.title = "Lullen frame times";
            wo.noAccelerometer = true;
            window_ = std::make_unique<engine::Window>(rt, wo);
        } else {
            headless_ = std::make_unique<engine::HeadlessTarget>(rt.stage());
        }
        if (const char* at = std::getenv("LULLEN_FRAMES_SNAP")) {
            std::stringstream list(at);
            for (std::string t; std::getline(list, t, ',');)
                if (!t.empty()) snapAt_.push_back(std::stod(t));
            std::sort(snapAt_.begin(), snapAt_.end());
        }
        // Pollers run at the end of each tick, the game's own ones first: the frame is drawn last.
        rt.addPoller([this] { endFrame(); }, scope_);
        mark_ = Clock::now();
    }
    ~TimedApp() override {
        scope_.cancelAll();
        window_.reset();
        headless_.reset();
    }
    engine::Runtime& runtime() override { return inner_->runtime(); }
    engine::DisplayObject* document() override { return inner_->document(); }
    engine::DisplayObject* resolvePrefix(const std::vector<std::string>& names, std::size_t& used,
                                         std::string& error) override {
        Untimed u(*this);
        return inner_->resolvePrefix(names, used, error);
    }
    std::optional<engine::ScenarioValue> read(const std::string& path, std::string& error) override {
        Untimed u(*this);
        return inner_->read(path, error);
    }
    std::optional<engine::ScenarioValue> objectProperty(engine::DisplayObject& o, const std::string& prop) override {
        Untimed u(*this);
        return inner_->objectProperty(o, prop);
    }
    void settle() override {
        Untimed u(*this);
        inner_->settle();
    }
    bool snapshot(const std::string&, std::string&) override { return true; }  // no pictures: they are not frames
    /// The game's own app, which the game's host recognises in its commands.
    engine::ScenarioApp* inner() { return inner_.get(); }

private:
    // Time spent in the runner's calls, taken off the frame it falls in.
    struct Untimed {
        explicit Untimed(TimedApp& a) : app(a), t0(Clock::now()) {}
        ~Untimed() { app.untimed_ += msSince(t0); }
        TimedApp& app;
        Clock::time_point t0;
    };
    engine::Renderer& renderer() { return window_ ? window_->renderer() : headless_->renderer(); }
    std::string scene() {
        std::string error;
        auto v = inner_->read("host.bgClip", error);
        if (v && std::holds_alternative<std::string>(*v)) {
            // The last level's party (its confetti) is the final screen, a scene of its own at rest.
            std::size_t used = 0;
            auto* level = inner_->resolvePrefix({"level"}, used, error);
            auto* holder = level ? level->asContainer() : nullptr;
            auto party = holder ? engine::findByPath(*holder, "party_mc") : nullptr;
            if (party && party->visible()) return "final";
            return std::get<std::string>(*v);
        }
        auto* root = dynamic_cast<engine::MovieClip*>(inner_->document());
        if (root && !root->currentLabel().empty()) return root->currentLabel();
        return "boot";
    }
    void endFrame() {
        auto& r = renderer();
        const auto before = r.stats();
        Frame f;
        f.drawn = window_ ? window_->renderIfChanged() : r.renderIfChanged();
        const auto& after = r.stats();
        f.ms = msSince(mark_) - untimed_;
        f.rasters = after.rasterisations - before.rasterisations;
        f.full = after.fullRedraws != before.fullRedraws;
        if (f.drawn) {
            const auto scale = r.outputScale();
            const double pixels = scale.x * 1280 * scale.y * 768;
            f.damage = pixels > 0 ? double(after.pixelsLastFrame) / pixels : 0;
        }
        f.gameMs = inner_->runtime().clock().now();
        // LULLEN_FRAMES_SNAP=SECONDS[,SECONDS...]: the headless output as drawn, the first frame at or
        // after each game time, to look at (lullen-frame-SECONDS.png in the system's temporary folder).
        if (headless_ && !snapAt_.empty() && f.gameMs >= snapAt_.front() * 1000) {
            const auto png =
                std::filesystem::temp_directory_path() / ("lullen-frame-" + std::to_string(snapAt_.front()) + ".png");
            headless_->savePng(png.string());
            snapAt_.erase(snapAt_.begin());
        }
        if (record_) rec_.add(scene(), f);
        fprintf(stderr, "FRAME %s %.1f %.2f %llu %d %.3f\n", scene().c_str(), f.gameMs / 1000, f.ms,
                (unsigned long long)f.rasters, f.full, f.damage);
        if (window_) SDL_PumpEvents();  // the display server's events, untimed
        untimed_ = 0;
        mark_ = Clock::now();
    }
    std::unique_ptr<engine::ScenarioApp> inner_;
    Recording& rec_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::HeadlessTarget> headless_;
    engine::Scope scope_;
    Clock::time_point mark_;
    double untimed_ = 0;
    std::vector<double> snapAt_;  // game seconds at which to save the output
    // LULLEN_FRAMES_RECORD=0: frames drawn but not kept (a soak's memory is then the game's own).
    bool record_ = !std::getenv("LULLEN_FRAMES_RECORD") || std::string(std::getenv("LULLEN_FRAMES_RECORD")) != "0";
};

/// The game's scenario host, with every app's frames drawn and timed.
class TimedHost final : public engine::ScenarioHost {
public:
    TimedHost(game::Options base, bool window, Recording& rec) : inner_(std::move(base)), window_(window), rec_(rec) {}
    std::unique_ptr<engine::ScenarioApp> start(const std::vector<std::string>& args, const std::string& dataDir,
                                               std::string& error) override {
        auto app = inner_.start(args, dataDir, error);
        if (!app) return nullptr;
        return std::make_unique<TimedApp>(std::move(app), window_, rec_);
    }
    bool command(const std::vector<std::string>& words, const std::string& baseDir, engine::ScenarioApp* app,
                 std::string& error) override {
        return inner_.command(words, baseDir, unwrap(app), error);
    }
    std::optional<bool> condition(const std::vector<std::string>& words, engine::ScenarioApp* app,
                                  std::string& error) override {
        return inner_.condition(words, unwrap(app), error);
    }

private:
    // The game's host recognises its own apps; commands reach the app inside the timing.
    static engine::ScenarioApp* unwrap(engine::ScenarioApp* app) {
        auto* timed = dynamic_cast<TimedApp*>(app);
        return timed ? timed->inner() : app;
    }
    game::GameScenarioHost inner_;
    bool window_;
    Recording& rec_;
};

// The scenario's text with a rest on its last screen after it.
std::string withRest(const std::string& path, int restMs) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf() << "\nwait " << restMs << "\n";
    return text.str();
}

std::string counterName(std::string scene) {
    for (char& c : scene)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return scene;
}

// Prints one run's table: per scene the frames, p50, p99, p99.9, the maximum and the slowest frames' causes.
void printTable(const Recording& rec, const std::string& title) {
    std::printf(
        "\n%s\n%-18s %6s %8s %8s %8s %8s %6s  slowest frames (ms: rasters made, whole/part, damage %%, game s)\n",
        title.c_str(), "scene", "frames", "p50", "p99", "p99.9", "max", "drawn");
    for (const auto& scene : rec.order) {
        auto frames = rec.frames.at(scene);
        std::vector<double> ms;
        int drawn = 0;
        for (const auto& f : frames) {
            ms.push_back(f.ms);
            drawn += f.drawn;
        }
        std::sort(ms.begin(), ms.end());
        std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
        std::string slow;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, frames.size()); ++i) {
            const auto& f = frames[i];
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s%.1f: %llu, %s, %.0f%%, %.1f", i ? "; " : "", f.ms,
                          static_cast<unsigned long long>(f.rasters), f.full ? "whole" : (f.drawn ? "part" : "none"),
                          f.damage * 100, f.gameMs / 1000);
            slow += buf;
        }
        std::printf("%-18s %6zu %8.3f %8.3f %8.3f %8.3f %6d  %s\n", scene.c_str(), ms.size(), bench::quantile(ms, 0.5),
                    bench::quantile(ms, 0.99), bench::quantile(ms, 0.999), ms.back(), drawn, slow.c_str());
    }
    std::fflush(stdout);
}

// Plays a scenario once per iteration with every frame drawn (headless, or in a window when `window`).
// An empty `scenario` is the file LULLEN_FRAMES_SCENARIO names (bench/soak.sh plays its replays so).
void BM_ScenarioFrames(benchmark::State& state, const char* scenario, bool window) {
    const char* chosen = std::getenv("LULLEN_FRAMES_SCENARIO");
    if (!*scenario && !(chosen && *chosen)) {
        state.SkipWithError("set LULLEN_FRAMES_SCENARIO to the scenario to play");
        for (auto _ : state) {}
        return;
    }
    const std::string path = *scenario ? std::string(LULLEN_SOURCE_DIR) + "/" + scenario : std::string(chosen);
    if (!*scenario) scenario = chosen;
    if (window && SDL_getenv("SDL_VIDEODRIVER") && std::string(SDL_getenv("SDL_VIDEODRIVER")) != "x11") {
        state.SkipWithError("a window's frames need a real display (DISPLAY of an X server, no SDL_VIDEODRIVER)");
        for (auto _ : state) {}
        return;
    }
    if (!window) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    Recording rec;
    for (auto _ : state) {
        rec = {};
        game::Options base;
        TimedHost host(base, window, rec);
        const auto out = std::filesystem::temp_directory_path() / "lullen-tour-frames";
        std::filesystem::create_directories(out);
        engine::ScenarioRunner runner(host, {out.string(), {}});
        const auto t0 = Clock::now();
        const int status =
            runner.runText(withRest(path, 5000), path, std::filesystem::path(path).parent_path().string(), std::cerr);
        state.SetIterationTime(msSince(t0) / 1000);
        if (status != 0) {
            state.SkipWithError("the scenario failed");
            return;
        }
    }
    std::vector<double> all;
    if (rec.order.empty()) return;  // nothing kept
    for (const auto& scene : rec.order) {
        std::vector<double> ms;
        for (const auto& f : rec.frames.at(scene)) ms.push_back(f.ms);
        all.insert(all.end(), ms.begin(), ms.end());
        std::sort(ms.begin(), ms.end());
        const std::string name = counterName(scene);
        state.counters[name + "_p99_ms"] = bench::quantile(ms, 0.99);
        state.counters[name + "_max_ms"] = ms.back();
    }
    std::sort(all.begin(), all.end());
    state.counters["frames"] = double(all.size());
    state.counters["p50_ms"] = bench::quantile(all, 0.5);
    state.counters["p99_ms"] = bench::quantile(all, 0.99);
    state.counters["p999_ms"] = bench::quantile(all, 0.999);
    state.counters["max_ms"] = all.empty() ? 0 : all.back();
    state.counters["over_16ms"] = double(std::count_if(all.begin(), all.end(), [](double d) { return d > 16; }));
    printTable(rec, std::string(scenario) + (window ? ", window" : ", headless"));
}

}  // namespace

BENCHMARK_CAPTURE(BM_ScenarioFrames, tour_headless, "assets/tour/tour.scn", false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ScenarioFrames, whole_game_headless, "tests/scenarios/game/online.scn", false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ScenarioFrames, tour_window, "assets/tour/tour.scn", true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ScenarioFrames, whole_game_window, "tests/scenarios/game/online.scn", true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// Each level played as its own scenario plays it (the scenes' moves, every frame drawn), headless.
#define LEVEL_FRAMES(name, file)                                                      \
    BENCHMARK_CAPTURE(BM_ScenarioFrames, name, "tests/scenarios/levels/" file, false) \
        ->UseManualTime()                                                             \
        ->Unit(benchmark::kMillisecond)                                               \
        ->Iterations(1)                                                               \
        ->Repetitions(3)
LEVEL_FRAMES(level1_headless, "level1.scn");
LEVEL_FRAMES(level2_headless, "level2.scn");
LEVEL_FRAMES(level3_headless, "level3.scn");
LEVEL_FRAMES(level12_headless, "level12.scn");
LEVEL_FRAMES(level4_headless, "level4.scn");
LEVEL_FRAMES(level5_headless, "level5.scn");
LEVEL_FRAMES(level6_headless, "level6.scn");
LEVEL_FRAMES(level11_headless, "level11.scn");
LEVEL_FRAMES(level7_headless, "level7.scn");
LEVEL_FRAMES(level8_headless, "level8.scn");
#undef LEVEL_FRAMES

// The scenario LULLEN_FRAMES_SCENARIO names, headless (or in a window with LULLEN_FRAMES_WINDOW=1).
BENCHMARK_CAPTURE(BM_ScenarioFrames, from_env_headless, "", false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);
BENCHMARK_CAPTURE(BM_ScenarioFrames, from_env_window, "", true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

BENCHMARK_MAIN();
