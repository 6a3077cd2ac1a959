// The worst answer of each kind a hostile server can send, each replayed as its scenario through the game
// binary (headless, local services in process): wall time and peak resident memory per replay, against the
// bound each must stay within. The bounds are what a normal start of the same scenario costs here plus a
// margin; the replays themselves check that the game plays on.
//
//   huge icons:    12 icons and 2 backgrounds of 5792 x 5792 (44 KB each)   bound 3 s, 200 MB
//   long notice:   an EU notice of 200 KB, cut and shown                    bound 3 s, 200 MB
//   1 MB notice:   notices of 200 KB and 1 MB, a notice nested 2 MB deep    bound 6 s (three starts), 200 MB
//   long script:   a popup script of 4 MB                                   bound 3 s, 200 MB
//   nested JSON:   authorization and list answers nested 2 MB deep          bound 3 s, 200 MB
//
// Before the bounds were put in, the icons took 34.5 s and 4.4 GB, a 4 MB script 19 s, a 2 MB nested answer
// 300 to 370 MB, and a notice of 16 KB 242 s.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Replay {
    const char* scenario;  ///< below tests/scenarios/faults
    double boundSeconds;
    double boundMb;
};

// Runs one scenario; its wall time in seconds and peak resident memory in MB (of 1000 KB), or a negative
// time when it failed.
std::pair<double, double> replay(const std::string& scenario, const std::string& outDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("SDL_AUDIODRIVER=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0) continue;
        env.push_back(v);
    }
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("SDL_VIDEODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {LULLEN_BINARY, "--scenario", scenario, "--out", outDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return {-1, 0};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {ok ? s : -1, static_cast<double>(usage.ru_maxrss) / 1000.0};
}

void BM_HostileReplay(benchmark::State& state, Replay r) {
    const std::string scenario = std::string(LULLEN_SOURCE_DIR "/tests/scenarios/faults/") + r.scenario;
    const auto out = std::filesystem::temp_directory_path() / ("lullen-hostile-bench-" + std::to_string(getpid()));
    std::vector<double> seconds, peaks;
    for (auto _ : state) {
        const auto [s, mb] = replay(scenario, out.string());
        if (s < 0) {
            state.SkipWithError((std::string("the replay failed: ") + r.scenario).c_str());
            break;
        }
        state.SetIterationTime(s);
        seconds.push_back(s);
        peaks.push_back(mb);
    }
    std::filesystem::remove_all(out);
    if (seconds.empty()) return;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double worstSeconds = *std::max_element(seconds.begin(), seconds.end());
    const double worstPeak = *std::max_element(peaks.begin(), peaks.end());
    state.counters["median_s"] = median(seconds);
    state.counters["worst_s"] = worstSeconds;
    state.counters["bound_s"] = r.boundSeconds;
    state.counters["median_peak_MB"] = median(peaks);
    state.counters["worst_peak_MB"] = worstPeak;
    state.counters["bound_MB"] = r.boundMb;
    state.counters["within"] = worstSeconds <= r.boundSeconds && worstPeak <= r.boundMb ? 1 : 0;
}

BENCHMARK_CAPTURE(BM_HostileReplay, huge_icons, Replay{"hostile_icons.scn", 3, 200})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileReplay, long_notice, Replay{"hostile_notice_shown.scn", 3, 200})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileReplay, notice_1mb_and_nested, Replay{"hostile_notice.scn", 6, 200})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileReplay, long_script, Replay{"hostile_answers.scn", 3, 200})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HostileReplay, nested_json, Replay{"hostile_auth.scn", 3, 200})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
