#pragma once
// Runs the game under the scenario runner: each `app` line starts a fresh GameApp on the manual clock;
// `services` starts the local stand-in of the publisher's services for the apps that follow.
#include <memory>

#include "engine/scenario/ScenarioHost.h"
#include "game/run/Options.h"
#include "services/LocalServices.h"

namespace lullen::game {

class GameApp;

/// The scenario host of the game binary.
class GameScenarioHost : public engine::ScenarioHost {
public:
    /// `base` holds the options given on the command line (assets and the like); `app` lines add to them.
    explicit GameScenarioHost(Options base);
    ~GameScenarioHost() override;
    std::unique_ptr<engine::ScenarioApp> start(const std::vector<std::string>& args, const std::string& dataDir,
                                               std::string& error) override;
    bool command(const std::vector<std::string>& words, const std::string& baseDir, engine::ScenarioApp* app,
                 std::string& error) override;
    std::optional<bool> condition(const std::vector<std::string>& words, engine::ScenarioApp* app,
                                  std::string& error) override;

private:
    // `fault ROUTE=KIND...`, `fault clear` and `network off|on`: faults changed while the app runs.
    bool faultCommand(const std::vector<std::string>& words, std::string& error);
    bool adsCommand(const std::vector<std::string>& words, engine::ScenarioApp* app, std::string& error);
    std::optional<bool> soundCondition(const std::vector<std::string>& words, engine::ScenarioApp* app,
                                       std::string& error);
    Options base_;
    std::unique_ptr<services::LocalServices> services_;
    GameApp* current_ = nullptr;  // the running app, for the services' game clock
};

}  // namespace lullen::game
