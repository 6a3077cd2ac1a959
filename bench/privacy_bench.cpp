// The privacy page's cleaning and its HTML-to-markup step on 4 MB pages (the HTTP client's answer limit).
// Bound: a 4 MB page cleans within 250 ms and turns into markup within 250 ms on this machine (medians
// about 100 ms and 80 ms); each pass costs at most one walk over the page. The same cleaning searching
// from the start in every pass is there for the ratio.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/privacy/PolicyCleaning.h"
#include "game/privacy/PolicyMarkup.h"

namespace {

using namespace lullen;

constexpr std::size_t kPageBytes = 4u << 20;

// The shipped page repeated to 4 MB, with the layout noise of a hand-edited page on every line.
std::string noisyPage() {
    std::ifstream in(LULLEN_SOURCE_DIR "/services/data/privacy/privacy.mobile.html", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string unit = ss.str(), page;
    std::string noisy;
    for (char c : unit) noisy += c == '\n' ? std::string("  \t<br /><br />\n") : std::string(1, c);
    while (page.size() + noisy.size() < kPageBytes) page += noisy;
    return page;
}

// Noise only at the start, then 4 MB of plain words: every edit moves the whole page.
std::string noiseFirstPage() {
    std::string page;
    for (int i = 0; i < 600; ++i) page += "  \t<br /><br />";
    while (page.size() < kPageBytes) page += "plain words of a long page ";
    return page;
}

// The cleaning as the words describe it, every search from the start.
std::string cleanedSlowly(std::string s) {
    const auto drop = [&](std::string_view what, std::string_view with) {
        const auto at = s.find(what);
        if (at != std::string::npos) s.replace(at, what.size(), with);
    };
    for (int i = 0; i < game::kPolicyCleaningPasses; ++i) {
        drop("  ", "");
        drop("\t", "");
        drop("<br /><br />", "<br />");
        drop("<br />", "");
    }
    return s;
}

void BM_CleanNoisyPage(benchmark::State& state) {
    const std::string page = noisyPage();
    for (auto _ : state) benchmark::DoNotOptimize(game::cleanPolicyText(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
void BM_CleanNoiseFirstPage(benchmark::State& state) {
    const std::string page = noiseFirstPage();
    for (auto _ : state) benchmark::DoNotOptimize(game::cleanPolicyText(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
void BM_CleanNoisyPageSearchingFromTheStart(benchmark::State& state) {
    const std::string page = noisyPage();
    for (auto _ : state) benchmark::DoNotOptimize(cleanedSlowly(page));
}
void BM_MarkupOfA4MBPage(benchmark::State& state) {
    const std::string page = noisyPage();  // all of it: the body cut would leave only the first copy
    for (auto _ : state) benchmark::DoNotOptimize(game::policyHtmlToMarkup(page, "#FF9715"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_CleanNoisyPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanNoiseFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanNoisyPageSearchingFromTheStart)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_MarkupOfA4MBPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
