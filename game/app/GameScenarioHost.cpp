/*
 * Starts the game for a scenario: it parses the arguments, fills the gaps in the options, creates
 * the working directories and builds a GameApp on a manual clock. The app comes back wrapped in an
 * adapter that owns it. If parsing fails or GameApp throws, the result is null.
 */
#include "game/app/GameScenarioHost.h"

#include <filesystem>

#include "game/app/GameApp.h"
#include "game/app/Picture.h"

namespace lullen::game {

namespace {

class GameScenarioApp : public engine::ScenarioApp {
public:
    explicit GameScenarioApp(std::unique_ptr<GameApp> app) : app_(std::move(app)) {}
    engine::Runtime& runtime() override { return app_->runtime(); }
    engine::DisplayObject* document() override { return app_->document(); }
    bool snapshot(const std::string& path, std::string& error) override {
        return saveStagePicture(app_->runtime(), path, error);
    }

private:
    std::unique_ptr<GameApp> app_;
};

}  // namespace

std::unique_ptr<engine::ScenarioApp> GameScenarioHost::start(const std::vector<std::string>& args,
                                                             const std::string& dataDir, std::string& error) {
    std::vector<std::string> all = args;
    auto opt = parseOptions(all, error);
    if (!opt) return nullptr;
    // Flags of the command line hold unless the `app` line sets them itself.
    if (opt->assetsDir.empty()) opt->assetsDir = base_.assetsDir;
    if (opt->soundsDir.empty()) opt->soundsDir = base_.soundsDir;
    // These three do not fall back on the command line's values: with "run1" as the directory they
    // become run1/data, run1/documents and run1/home.
    if (opt->dataDir.empty()) opt->dataDir = dataDir + "/data";
    if (opt->documentsDir.empty()) opt->documentsDir = dataDir + "/documents";
    if (opt->homeDir.empty()) opt->homeDir = dataDir + "/home";
    // Set after parsing, so an `app` line cannot turn it off.
    opt->headless = true;
    for (auto* d : {&opt->dataDir, &opt->documentsDir, &opt->homeDir}) std::filesystem::create_directories(*d);
    try {
        return std::make_unique<GameScenarioApp>(std::make_unique<GameApp>(*opt, std::make_unique<engine::ManualClock>()));
    } catch (const std::exception& e) {
        // GameApp throws when, for instance, the scene is not in the library; the runner gets the
        // message as text instead.
        error = e.what();
        return nullptr;
    }
}

}  // namespace lullen::game
