#pragma once
// One running app: the runtime on a clock, the symbol library loaded, and the document on the stage.
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "game/run/GameContext.h"
#include "game/run/Options.h"
#include "game/run/RunRegistry.h"
#include "platform/device/NetworkChanges.h"
#include "platform/extension/NativeExtension.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueDatabase.h"

namespace lullen::game {

/// Builds and owns one run of the game (or of one library scene with --scene).
class GameApp {
public:
    /// Throws std::runtime_error with a clear message when the assets do not load.
    GameApp(const Options& opt, std::unique_ptr<engine::Clock> clock);
    ~GameApp();

    engine::Runtime& runtime() { return *runtime_; }
    /// The root clip on the stage.
    engine::DisplayObject* document() { return document_.get(); }
    const Options& options() const { return opt_; }
    /// The HTTP client on the game clock; its answers are delivered between ticks.
    platform::HttpClient& http() { return *http_; }
    /// The services handed to the game's components.
    GameContext& context() { return *context_; }
    /// The device's native extensions (the publisher's stand-in among them).
    platform::NativeExtensions& extensions() { return extensions_; }
    /// Where network changes are reported; each delivered change is the runtime's "networkChange" event.
    platform::NetworkChanges& networkChanges() { return network_; }
    /// The run's class-wide objects; current while the app lives, emptied (newest first) when it ends.
    RunRegistry& registry() { return registry_; }

private:
    RunRegistry registry_;
    RunRegistry::Current currentRun_{registry_};
    Options opt_;
    std::unique_ptr<platform::LogFile> logFile_;  // first in, last out: teardown can still log
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<platform::KeyValueDatabase> store_;
    std::unique_ptr<GameContext> context_;
    platform::NativeExtensions extensions_;
    platform::NetworkChanges network_;
    engine::Scope scope_;
    std::shared_ptr<engine::DisplayObject> document_;
};

}  // namespace lullen::game
