#pragma once
// Runs the game under the scenario runner: each `app` line starts a fresh GameApp on the manual clock.
#include "engine/scenario/ScenarioHost.h"
#include "game/app/Options.h"

namespace lullen::game {

/// The scenario host of the game binary.
class GameScenarioHost : public engine::ScenarioHost {
public:
    /// `base` holds the options given on the command line (assets and the like); `app` lines add to them.
    explicit GameScenarioHost(Options base) : base_(std::move(base)) {}
    std::unique_ptr<engine::ScenarioApp> start(const std::vector<std::string>& args, const std::string& dataDir,
                                               std::string& error) override;

private:
    Options base_;
};

}  // namespace lullen::game
