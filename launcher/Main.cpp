#include "launcher/Main.h"

#include <SDL.h>

#include <iostream>

#include <cstdlib>
#include <filesystem>

#include "engine/render/HeadlessTarget.h"
#include "engine/runtime/RunLoop.h"
#include "engine/runtime/Window.h"
#include "engine/scenario/ScenarioRunner.h"
#include "game/localization/ContactSheet.h"
#include "game/localization/FittingTable.h"
#include "game/localization/StringsTool.h"
#include "game/run/GameApp.h"
#include "game/run/Paths.h"
#include "game/run/Picture.h"
#include "launcher/GameScenarioHost.h"
#include "platform/log/Log.h"
#include "services/LocalServices.h"
#include "services/ServicesOptions.h"

#ifndef LULLEN_VERSION
// Applies only when the build defines no version of its own.
#define LULLEN_VERSION "unknown"
#endif

namespace lullen::game {

namespace {

int runTool(const Options& o) {
    const auto& c = o.command;
    if (c[0] == "l10n-sheet")  // its one file name was checked with the options
        return writeContactSheet(c[1], o.assetsDir.empty() ? defaultAssetsDir() : o.assetsDir, std::cerr);
    if (c[0] == "l10n-table")  // likewise
        return writeFittingTable(c[1], o.assetsDir.empty() ? defaultAssetsDir() : o.assetsDir, std::cerr);
    if (c.size() == 3 && c[1] == "check") return stringsCheck(c[2], std::cout);
    if (c.size() == 2 && c[1] == "check")
        return stringsCheckAll(o.assetsDir.empty() ? defaultAssetsDir() : o.assetsDir, std::cout);
    if (c.size() >= 3 && c[1] == "dump")
        return stringsDump(c[2], std::vector<std::string>(c.begin() + 3, c.end()), std::cout, std::cerr);
    std::cerr << "lullen: usage:\n" << stringsToolUsage();
    return 2;
}

// The local stand-in of the publisher's services, when asked for: the app's addresses then point at it.
std::unique_ptr<services::LocalServices> startLocalServices(Options& o) {
    if (!o.withLocalServices) {
        resolveAdsMode(o, false);
        return nullptr;
    }
    auto s = std::make_unique<services::LocalServices>(services::ServicesOptions::withData(defaultServicesDataDir()));
    std::string why;
    if (!s->start(&why)) {
        platform::LogStream() << "lullen: the local services did not start (" << why << "); playing offline";
        resolveAdsMode(o, false);
        return nullptr;
    }
    o.consentBase = s->consentBase();
    o.privacyPageUrl = s->privacyPageUrl();
    o.promoBase = s->promoBase();
    o.adsBase = s->adsBase();
    o.ads2Base = s->ads2Base();
    resolveAdsMode(o, true);
    platform::log("lullen", "local services on " + s->baseUrl());
    return s;
}

int runHeadless(Options o) {
    auto services = startLocalServices(o);
    GameApp app(o, std::make_unique<engine::ManualClock>());
    if (services) services->attach(app.http());
    // This run makes a single tick and returns before runMs or the screenshot path is used.
    if (o.exitAfterFirstFrame) {
        engine::HeadlessTarget out(app.runtime().stage());
        app.runtime().tick();
        out.snapshot();
        std::cout << "first frame" << std::endl;
        app.runtime().frameShown();
        return 0;
    }
    app.runtime().frameShown();  // no frame is shown before the picture, so nothing waits for it
    app.runtime().advance(o.runMs);
    // Made absolute so that the closing message names the full place of the picture, whatever the
    // working folder is.
    std::string path =
        std::filesystem::absolute(o.screenshot.empty() ? "lullen-screenshot.png" : o.screenshot).string();
    std::string error;
    if (!saveStagePicture(app.runtime(), path, error)) {
        std::cerr << "lullen: no picture: " << error << "\n";
        return 1;
    }
    std::cout << "lullen: ran headless for " << o.runMs << " ms of game time; the picture is " << path << "\n";
    return 0;
}

// Without a display: the built-in tour (boot, consent, menu, each playable scene to its hand-over),
// one picture per stage in a fresh folder of the system's temporary folder, named in the last line.
int runTour(const Options& o) {
    std::string assets = o.assetsDir.empty() ? defaultAssetsDir() : o.assetsDir;
    std::string pattern = (std::filesystem::temp_directory_path() / "lullen-tour-XXXXXX").string();
    // mkdtemp replaces the six X in place, so from here on `pattern` is the name of the folder it
    // created.
    if (!mkdtemp(pattern.data())) {
        std::cerr << "lullen: no display here, and no folder for the tour's pictures\n";
        return 1;
    }
    std::cout << "lullen: no display here; playing the built-in tour headless\n" << std::flush;
    GameScenarioHost host(o);
    engine::ScenarioRunner runner(host, {pattern, {}});
    int status = runner.runFile(assets + "/tour/tour.scn", std::cerr);
    // The folder is named after a failure too, since pictures taken before the stop may be in it.
    std::cout << "lullen: " << (status == 0 ? "the tour's pictures are in " : "the tour stopped; its pictures are in ")
              << pattern << "\n";
    return status;
}

// A display is there to open a window on (or SDL has been told which video driver to use).
bool haveDisplay() {
    // A variable that is set but empty does not count: DISPLAY="" alone still means no display.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* e = std::getenv(v); e && *e) return true;
    return false;
}

// Takes the options by value, so the service addresses written into `o` do not reach runMain's
// copy, which a headless fallback starts from.
int runWindow(Options o) {
    auto services = startLocalServices(o);
    GameApp app(o, std::make_unique<engine::RealClock>());
    if (services) services->attach(app.http());
    engine::WindowOptions wo;
    wo.title = "Lullen";
    wo.accelerometerKeys = o.accelerometerKeys;
    wo.noAccelerometer = o.noAccelerometer;
    engine::Window window(app.runtime(), wo);
    if (o.exitAfterFirstFrame) {
        // A pass may draw nothing, so the loop goes on until a frame is rendered or processEvents
        // returns false.
        while (window.processEvents(app.runtime())) {
            app.runtime().pump();
            if (window.renderIfChanged()) break;
        }
        std::cout << "first frame" << std::endl;
        app.runtime().frameShown();
        return 0;
    }
    engine::runWindowLoop(app.runtime(), window);
    return 0;
}

}  // namespace

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opt = parseOptions(args, error);
    if (!opt) {
        std::cerr << "lullen: " << error << "\n";
        return 2;
    }
    if (opt->help) {
        std::cout << usage();
        return 0;
    }
    if (opt->version) {
        // The data folders too, so that an installed copy shows which files it plays with.
        std::cout << "lullen " << LULLEN_VERSION << "\nassets: " << defaultAssetsDir()
                  << "\nsounds: " << defaultSoundsDir() << "\n";
        return 0;
    }
    // Without a window nothing reads SDL's quit event, so SDL's own SIGINT and SIGTERM handlers would make
    // the process ignore both: a headless run, a scenario or the tour ends on them as any program does.
    if (opt->headless || !opt->screenshot.empty() || !opt->scenario.empty() || !haveDisplay())
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    try {
        if (!opt->command.empty()) return runTool(*opt);
        if (!opt->scenario.empty()) {
            GameScenarioHost host(*opt);
            engine::ScenarioRunner runner(host, {opt->outDir, {}});
            return runner.runFile(opt->scenario, std::cerr);
        }
        if (opt->headless || !opt->screenshot.empty()) return runHeadless(*opt);
        if (!haveDisplay()) return runTour(*opt);
        try {
            return runWindow(*opt);
        } catch (const std::runtime_error& e) {
            platform::log("lullen", std::string("no window (") + e.what() + "); running headless instead");
            return runHeadless(*opt);
        }
    } catch (const std::exception& e) {
        std::cerr << "lullen: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace lullen::game
