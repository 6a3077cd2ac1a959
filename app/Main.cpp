/*
 * Turns the command line into one run and its outcome into the exit status. The parsed options are
 * tested in a fixed order: help, tool command, scenario, then a headless run that saves a picture.
 * Bad options or tool usage give 2; a failed picture or a caught exception gives 1.
 */
#include "app/Main.h"

#include <iostream>

#include "engine/scenario/ScenarioRunner.h"
#include "game/app/GameApp.h"
#include "app/GameScenarioHost.h"
#include "game/app/Picture.h"
#include "game/localization/StringsTool.h"

namespace lullen::game {

namespace {

int runTool(const Options& o) {
    const auto& c = o.command;
    // A check with four words matches neither branch and ends at the usage text; a dump with
    // exactly three passes an empty list.
    if (c.size() >= 3 && c[1] == "check" && c.size() == 3) return stringsCheck(c[2], std::cout);
    if (c.size() >= 3 && c[1] == "dump")
        return stringsDump(c[2], std::vector<std::string>(c.begin() + 3, c.end()), std::cout, std::cerr);
    std::cerr << "lullen: usage:\n" << stringsToolUsage();
    return 2;
}

int runHeadless(const Options& o) {
    GameApp app(o, std::make_unique<engine::ManualClock>());
    // Steps game time on the manual clock, so runMs is not a real-time wait.
    app.runtime().advance(o.runMs);
    std::string path = o.screenshot.empty() ? "lullen-screenshot.png" : o.screenshot;
    std::string error;
    if (!saveStagePicture(app.runtime(), path, error)) {
        std::cerr << "lullen: no picture: " << error << "\n";
        return 1;
    }
    std::cout << "lullen: ran headless for " << o.runMs << " ms of game time; the picture is " << path << "\n";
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
    // Covers construction as well as running; only exceptions derived from std::exception become
    // status 1.
    try {
        if (!opt->command.empty()) return runTool(*opt);
        if (!opt->scenario.empty()) {
            GameScenarioHost host(*opt);
            engine::ScenarioRunner runner(host, {opt->outDir, {}});
            return runner.runFile(opt->scenario, std::cerr);
        }
        return runHeadless(*opt);
    } catch (const std::exception& e) {
        std::cerr << "lullen: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace lullen::game
