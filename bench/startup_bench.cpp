// Start to first frame of the real binary, from exec: `lullen --exit-after-first-frame` prints a
// line once its first frame is drawn, and the time to that line is measured (the exit afterwards
// is not). Headless, and in a window on SDL's offscreen video driver, each with SDL's dummy audio
// driver and with SDL's default audio choice; and in a real X window (the display DISPLAY names,
// e.g. Xvfb; skipped without one), also the way the README starts it (`scripts/play`: the local
// services with the game).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

enum class Video { Headless, Offscreen, X11 };

struct Run {
    Video video;
    const char* audio;      // SDL_AUDIODRIVER, or null for SDL's own choice
    bool services = false;  // --with-local-services, as scripts/play runs it
};

// Milliseconds from spawning the binary to its "first frame" line; negative when it failed.
double startToFirstFrame(const Run& run, const std::string& dataDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("SDL_AUDIODRIVER=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0) continue;
        env.push_back(v);
    }
    if (run.audio) env.push_back(std::string("SDL_AUDIODRIVER=") + run.audio);
    if (run.video != Video::X11)
        env.push_back(run.video == Video::Offscreen ? "SDL_VIDEODRIVER=offscreen" : "SDL_VIDEODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    std::vector<std::string> args = {LULLEN_BINARY,     "--exit-after-first-frame", "--data-dir", dataDir + "/data",
                                     "--documents-dir", dataDir + "/docs",          "--home-dir", dataDir};
    if (run.video == Video::Headless) args.push_back("--headless");
    if (run.services) args.push_back("--with-local-services");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    std::string got;
    char buf[256];
    double ms = -1;
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        got.append(buf, static_cast<std::size_t>(n));
        if (got.find("first frame\n") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            break;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

void BM_ExecToFirstFrame(benchmark::State& state, Run run) {
    if (run.video == Video::X11 && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (set DISPLAY, e.g. to an Xvfb server's)");
        for (auto _ : state) {}
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("lullen-start-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // One run first, so the stored state is that of a second start (a first start writes its defaults).
    startToFirstFrame(run, dir.string());
    std::vector<double> ms;
    for (auto _ : state) {
        const double d = startToFirstFrame(run, dir.string());
        if (d < 0) {
            state.SkipWithError("the game did not show a first frame");
            break;
        }
        ms.push_back(d);
        state.SetIterationTime(d / 1000);
    }
    std::filesystem::remove_all(dir);
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) state.counters["median_ms"] = ms[ms.size() / 2];
}

}  // namespace

BENCHMARK_CAPTURE(BM_ExecToFirstFrame, headless_audio_dummy, Run{Video::Headless, "dummy"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ExecToFirstFrame, headless_audio_default, Run{Video::Headless, nullptr})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ExecToFirstFrame, offscreen_window_audio_dummy, Run{Video::Offscreen, "dummy"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ExecToFirstFrame, offscreen_window_audio_default, Run{Video::Offscreen, nullptr})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);

BENCHMARK_CAPTURE(BM_ExecToFirstFrame, x11_window_audio_dummy, Run{Video::X11, "dummy"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_ExecToFirstFrame, x11_window_with_services_audio_default, Run{Video::X11, nullptr, true})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);

BENCHMARK_MAIN();
