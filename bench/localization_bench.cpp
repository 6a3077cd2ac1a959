// Fitting one text, and a language change with forty registered fields, in the plain and fast ways;
// each language's first show in a fresh process.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/HeadlessTarget.h"
#include "engine/text/TextField.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/MemoryLanguageStore.h"

namespace {

using namespace lullen;

// Forty characters fitted into at most three lines, starting from size 40.
void fitOnce(benchmark::State& state, game::FitMethod method) {
    const std::string text = "Rate us if you like this game, thank you";
    game::TextFitter fitter(method);
    engine::TextField field;
    field.setBoxSize(200, 120);
    engine::TextFormat format;
    format.bold = true;
    for (auto _ : state) {
        fitter.clearCache();
        auto r = fitter.fit(field, text, {3, 41, 1, format, ""});
        benchmark::DoNotOptimize(r);
    }
}
void BM_FitStraightforward(benchmark::State& s) { fitOnce(s, game::FitMethod::Straightforward); }
void BM_FitFast(benchmark::State& s) { fitOnce(s, game::FitMethod::Fast); }
BENCHMARK(BM_FitStraightforward)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitFast)->Unit(benchmark::kMicrosecond);

struct Game {
    std::unique_ptr<game::LocalizationGAMETITLE> loc;
    std::vector<std::shared_ptr<engine::TextField>> fields;
};

// A game's worth of registered fields: every shown key in buttons, captions and dialog texts.
Game makeGame(game::FitMethod method) {
    game::LocalizationEnvironment env;
    env.store = std::make_shared<game::MemoryLanguageStore>();
    env.deviceLanguage = "en";
    env.assetsRoot = std::filesystem::path(LULLEN_SOURCE_DIR) / "assets";
    env.log = [](std::string_view) {};
    Game g{std::make_unique<game::LocalizationGAMETITLE>(env), {}};
    g.loc->setDiagnosticSink({});
    g.loc->fitter().setMethod(method);
    const struct {
        double w, h, size;
        int lines;
    } boxes[] = {{180, 50, 30, 1}, {260, 90, 28, 3}, {140, 60, 24, 2}, {400, 120, 26, 4}};
    for (int i = 0; i < 40; ++i) {
        const auto& b = boxes[i % 4];
        auto f = std::make_shared<engine::TextField>();
        f->setBoxSize(b.w, b.h);
        engine::TextFormat fmt;
        fmt.size = b.size;
        f->setDefaultTextFormat(fmt);
        auto key = game::GameTitleStrings::kShownKeys[i % game::GameTitleStrings::kShownKeys.size()];
        g.loc->locText(f, key, b.lines, true, i % 2 ? "caseUp" : "caseNo");
        g.fields.push_back(f);
    }
    return g;
}

// Switches between German and Russian; `cold` forgets fitted results first (a language shown anew).
void languageChange(benchmark::State& state, game::FitMethod method, bool cold) {
    Game g = makeGame(method);
    bool german = false;
    g.loc->changeLang(10);
    g.loc->changeLang(2);
    for (auto _ : state) {
        if (cold) g.loc->fitter().clearCache();
        german = !german;
        g.loc->changeLang(german ? 10 : 2);
    }
}
void BM_LanguageChangeStraightforward(benchmark::State& s) {
    languageChange(s, game::FitMethod::Straightforward, true);
}
void BM_LanguageChangeFastFirstShow(benchmark::State& s) { languageChange(s, game::FitMethod::Fast, true); }
void BM_LanguageChangeFastShownBefore(benchmark::State& s) { languageChange(s, game::FitMethod::Fast, false); }
BENCHMARK(BM_LanguageChangeStraightforward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageChangeFastFirstShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageChangeFastShownBefore)->Unit(benchmark::kMillisecond);

// A language's true first show: in a fresh process (forked before any text was laid out) a game
// of registered fields in English on a stage, then the switch to the language and the frame
// that shows it; then back to English and to the language again (shown before). Per language,
// the median of the runs, in milliseconds.
struct ShowTimes {
    double cold = -1, warm = -1;
    std::size_t languages = 0;
    char code[8] = {};
};
ShowTimes firstShowInFreshProcess(std::size_t language) {
    int fd[2];
    if (pipe(fd) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        ShowTimes t;
        {
            auto stage = std::make_shared<engine::Stage>();
            engine::HeadlessTarget out(*stage);
            Game g = makeGame(game::FitMethod::Fast);
            for (auto& f : g.fields) stage->addChild(f);
            out.snapshot();
            auto show = [&](std::size_t lang) {
                const auto t0 = std::chrono::steady_clock::now();
                g.loc->changeLang(lang);
                out.snapshot();
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            };
            const std::size_t english = g.loc->currentLanguageIndex().value_or(0);
            t.languages = g.loc->languages().size();
            std::snprintf(t.code, sizeof t.code, "%s", g.loc->languages().at(language).short_.c_str());
            t.cold = show(language);
            show(english);
            t.warm = show(language);
        }
        if (write(fd[1], &t, sizeof t) != sizeof t) _exit(1);
        _exit(0);
    }
    close(fd[1]);
    ShowTimes t;
    if (pid < 0 || read(fd[0], &t, sizeof t) != sizeof t) t = {};
    close(fd[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return t;
}

void BM_LanguageFirstShowFreshProcess(benchmark::State& state) {
    // Nothing is laid out in this process, so every child starts as cold as a new process.
    double worstCold = 0, worstWarm = 0;
    for (auto _ : state) {
        std::size_t count = 1;
        for (std::size_t i = 0; i < count; ++i) {
            std::string code;
            std::vector<double> cold, warm;
            for (int run = 0; run < 3; ++run) {
                ShowTimes t = firstShowInFreshProcess(i);
                if (t.cold < 0) {
                    state.SkipWithError("a first-show child failed");
                    return;
                }
                count = t.languages;
                code = t.code;
                cold.push_back(t.cold);
                warm.push_back(t.warm);
            }
            std::sort(cold.begin(), cold.end());
            std::sort(warm.begin(), warm.end());
            state.counters["cold_" + code] = cold[1];
            state.counters["warm_" + code] = warm[1];
            worstCold = std::max(worstCold, cold[1]);
            worstWarm = std::max(worstWarm, warm[1]);
        }
    }
    state.counters["cold_worst"] = worstCold;
    state.counters["warm_worst"] = worstWarm;
}
BENCHMARK(BM_LanguageFirstShowFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
