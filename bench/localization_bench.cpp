// Fitting one text, and a language change with forty registered fields, in the plain and fast ways.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
        auto r = fitter.fit(field, text, {3, 41, 1, format});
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

}  // namespace

BENCHMARK_MAIN();
