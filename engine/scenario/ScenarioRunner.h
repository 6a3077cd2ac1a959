#pragma once
// Runs a scenario file: a small line-based language that starts the app, acts through the real
// input path, waits on the manual clock, checks properties and takes pictures. docs/scenarios.md
// describes the language.
#include <iosfwd>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/scenario/ScenarioHost.h"

namespace lullen::platform {
class LogCapture;
}

namespace lullen::engine {

/// Runs one scenario against a host.
class ScenarioRunner {
public:
    struct Options {
        std::string outDir;   ///< where `snap` writes; empty: beside the scenario file
        std::string dataDir;  ///< the app's data folder; empty: a fresh temporary folder
    };
    ScenarioRunner(ScenarioHost& host, Options opt);
    ~ScenarioRunner();

    /// Runs the file; returns 0 when every line passed, else 1 after printing one line naming the
    /// file, the line number, the command and what was found instead.
    int runFile(const std::string& path, std::ostream& err);
    /// Runs scenario text (`name` stands for the file in messages).
    int runText(const std::string& text, const std::string& name, const std::string& baseDir, std::ostream& err);

    /// The text that diagnostics wrote since the current app started (what `log contains` searches).
    std::string capturedLog() const;

private:
    struct Failure {
        std::string message;
    };
    void execute(const std::vector<std::string>& w);
    void include(const std::vector<std::string>& w);
    bool logClean(const std::vector<std::string>& c, std::string& found);
    std::string withValues(const std::string& line) const;
    bool evaluate(const std::vector<std::string>& w, std::size_t from, std::string& found);
    ScenarioValue readPath(const std::string& path, bool& missing, std::string& missingPart);
    Point targetPoint(const std::vector<std::string>& w, std::size_t& i, bool pressed = false);
    Point targetPoint(const std::string& path, bool pressed = false);
    bool stageTakesPresses();
    void requireReach(const std::string& path, DisplayObject& o, Point p);
    DisplayObject* findObject(const std::string& path, std::string& missingPart);
    void stepFrame();
    void requireApp(const std::string& what);
    bool makeOwnDataDir();
    void startRow();
    std::string logText() const;
    // The commands of ScenarioMonkey.cpp: `solve NAME`, `guess NAME [SEED]` and `monkey MS [SEED]`; false
    // when the command is none of them.
    bool playerCommand(const std::vector<std::string>& w);
    void solve(const std::string& name);
    void guess(const std::string& name);
    void monkey(double ms, unsigned seed);
    void tapPath(const std::string& path);

    ScenarioHost& host_;
    Options opt_;
    std::unique_ptr<ScenarioApp> app_;
    std::string baseDir_;
    std::string dataDir_;
    bool ownDataDir_ = false;
    double appStartMs_ = 0;
    long long appStartTicks_ = 0;
    Point pointer_;
    std::unique_ptr<platform::LogCapture> log_;
    std::size_t logStart_ = 0;
    std::vector<std::map<std::string, std::string>> includeValues_;  ///< the values of each running include
    std::mt19937 guessRandom_{1};                                    ///< the keys `guess` presses; reseeded by its SEED
};

}  // namespace lullen::engine
