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
#include "engine/text/pango/PangoTextLayout.h"
#include "game/localization/Languages.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/MemoryLanguageStore.h"

namespace {

using namespace lullen;

// A rating message of each script fitted into at most three lines, starting from size 40; the fast
// way should stay many times faster than the plain one in every script.
struct ScriptText {
    const char* name;
    const char* text;
    const char* locale;
};
const ScriptText kScriptTexts[] = {
    {"latin", "Rate us if you like this game, thank you", "en_US"},
    {"hindi", "अगर आपको यह खेल पसंद है तो हमें रेटिंग दें", "hi"},
    {"thai", "หากคุณชอบเกมนี้ โปรดให้คะแนนเรา ขอบคุณ", "th"},
    {"arabic", "قيّمنا إذا أعجبتك هذه اللعبة، شكرًا لك", "ar"},
    {"chinese", "如果你喜欢这个游戏，请给我们评分，谢谢", "zh"},
    {"japanese", "このゲームが気に入ったら評価してください", "ja"},
};

// The second argument picks the text engine (0 Pango, 1 our own layout).
void fitOnce(benchmark::State& state, game::FitMethod method) {
    const ScriptText& t = kScriptTexts[state.range(0)];
    const engine::TextEngine& engine = state.range(1) ? engine::ownTextEngine() : engine::pangoTextEngine();
    state.SetLabel(std::string(t.name) + " " + engine.name);
    game::TextFitter fitter(method);
    engine::TextField field;
    field.setEngine(engine);
    field.setBoxSize(200, 120);
    engine::TextFormat format;
    format.bold = true;
    fitter.fit(field, t.text, {3, 41, 1, format, t.locale});  // the fonts are loaded before timing
    for (auto _ : state) {
        fitter.clearCache();
        auto r = fitter.fit(field, t.text, {3, 41, 1, format, t.locale});
        benchmark::DoNotOptimize(r);
    }
}
void BM_FitStraightforward(benchmark::State& s) { fitOnce(s, game::FitMethod::Straightforward); }
void BM_FitFast(benchmark::State& s) { fitOnce(s, game::FitMethod::Fast); }
BENCHMARK(BM_FitStraightforward)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitFast)->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})->Unit(benchmark::kMicrosecond);

// A hostile notice of 1 MB through the privacy bar's fitting (three lines of 1040 from size 48): cut
// to the fitter's limit before fitting, so it costs what the longest text a field can show costs.
void BM_FitHostileNotice(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += "Privacy notice word ";
    game::TextFitter fitter(game::FitMethod::Fast);
    engine::TextField field;
    field.setBoxSize(1040, 150);
    engine::TextFormat format;
    format.bold = true;
    for (auto _ : state) {
        fitter.clearCache();
        auto r = fitter.fit(field, text, {3, 49, 1, format, ""});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_FitHostileNotice)->Arg(1 << 10)->Arg(4 << 10)->Arg(16 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

struct Game {
    std::unique_ptr<game::LocalizationGAMETITLE> loc;
    std::vector<std::shared_ptr<engine::TextField>> fields;
};

// A game's worth of registered fields: every shown key in buttons, captions and dialog texts.
Game makeGame(game::FitMethod method, int fields = 40, std::unique_ptr<game::LocalizationGAMETITLE> manager = {}) {
    game::LocalizationEnvironment env;
    env.store = std::make_shared<game::MemoryLanguageStore>();
    env.deviceLanguage = "en";
    env.assetsRoot = std::filesystem::path(LULLEN_SOURCE_DIR) / "assets";
    env.log = [](std::string_view) {};
    Game g{manager ? std::move(manager) : std::make_unique<game::LocalizationGAMETITLE>(env), {}};
    g.loc->setDiagnosticSink({});
    g.loc->fitter().setMethod(method);
    const struct {
        double w, h, size;
        int lines;
    } boxes[] = {{180, 50, 30, 1}, {260, 90, 28, 3}, {140, 60, 24, 2}, {400, 120, 26, 4}};
    for (int i = 0; i < fields; ++i) {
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

// A language's first show in a fresh process (forked before any text was laid out): the string set
// is made and set to the language with no field registered yet, then, timed, a game of registered
// fields is written in it and put on a stage with the frame that shows it (`first`, the same work for
// every language, English included). Then, in the same process, back to English and to the language
// again, timed (`warm`, shown before). And in another fresh process a game shown in English switches
// to the language (`switch`). Per language, the median of three runs, in milliseconds; `ratio_XX` is
// the language's first show over English's.
struct ShowTimes {
    double first = -1, warm = -1, change = -1;
    std::size_t languages = 0;
    char code[8] = {};
};
double millisSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
template <class Body>
ShowTimes inFreshProcess(Body body) {
    int fd[2];
    if (pipe(fd) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        ShowTimes t = body();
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
ShowTimes showLanguage(std::size_t language) {
    ShowTimes t;
    auto stage = std::make_shared<engine::Stage>();
    engine::HeadlessTarget out(*stage);
    out.snapshot();
    Game empty = makeGame(game::FitMethod::Fast, 0);
    empty.loc->changeLang(language);
    t.languages = empty.loc->languages().size();
    std::snprintf(t.code, sizeof t.code, "%s", std::string(game::kLanguages.at(language).assetSuffix).c_str());
    const auto t0 = std::chrono::steady_clock::now();
    Game g = makeGame(game::FitMethod::Fast, 40, std::move(empty.loc));
    for (auto& f : g.fields) stage->addChild(f);
    out.snapshot();
    t.first = millisSince(t0);
    const std::size_t english = 0;
    g.loc->changeLang(english);
    out.snapshot();
    const auto t1 = std::chrono::steady_clock::now();
    g.loc->changeLang(language);
    out.snapshot();
    t.warm = millisSince(t1);
    return t;
}
ShowTimes firstShow(std::size_t language) {
    return inFreshProcess([language] { return showLanguage(language); });
}
ShowTimes switchFromEnglish(std::size_t language) {
    return inFreshProcess([language] {
        ShowTimes t;
        auto stage = std::make_shared<engine::Stage>();
        engine::HeadlessTarget out(*stage);
        Game g = makeGame(game::FitMethod::Fast);
        for (auto& f : g.fields) stage->addChild(f);
        out.snapshot();
        const auto t0 = std::chrono::steady_clock::now();
        g.loc->changeLang(language);
        out.snapshot();
        t.change = millisSince(t0);
        return t;
    });
}

double median3(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_LanguageFirstShowFreshProcess(benchmark::State& state) {
    // Nothing is laid out in this process, so every child starts as cold as a new process.
    double worstFirst = 0, worstWarm = 0, worstRatio = 0, english = 0;
    for (auto _ : state) {
        std::size_t count = 1;
        for (std::size_t i = 0; i < count; ++i) {
            std::string code;
            std::vector<double> first, warm, change;
            for (int run = 0; run < 3; ++run) {
                const ShowTimes t = firstShow(i);
                const ShowTimes s = switchFromEnglish(i);
                if (t.first < 0 || s.change < 0) {
                    state.SkipWithError("a first-show child failed");
                    return;
                }
                count = t.languages;
                code = t.code;
                first.push_back(t.first);
                warm.push_back(t.warm);
                change.push_back(s.change);
            }
            const double f = median3(first);
            if (i == 0) english = f;
            state.counters["first_" + code] = f;
            state.counters["warm_" + code] = median3(warm);
            state.counters["switch_" + code] = median3(change);
            state.counters["ratio_" + code] = f / english;
            worstFirst = std::max(worstFirst, f);
            worstWarm = std::max(worstWarm, median3(warm));
            worstRatio = std::max(worstRatio, f / english);
        }
    }
    state.counters["first_worst"] = worstFirst;
    state.counters["warm_worst"] = worstWarm;
    state.counters["ratio_worst"] = worstRatio;
}
BENCHMARK(BM_LanguageFirstShowFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

// One language's first show in this process, once (for a profiler: run it alone, e.g. under callgrind
// with --benchmark_filter='InThisProcess/20$' for Thai, '/0$' for English).
void BM_LanguageFirstShowInThisProcess(benchmark::State& state) {
    for (auto _ : state) {
        const ShowTimes t = showLanguage(static_cast<std::size_t>(state.range(0)));
        state.counters["first"] = t.first;
        state.counters["warm"] = t.warm;
    }
}
BENCHMARK(BM_LanguageFirstShowInThisProcess)->DenseRange(0, 26)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
