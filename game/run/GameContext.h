#pragma once
// What the game's components are given for one run: the run's registry, the runtime, the settings, the
// folders, the store, the HTTP client and the device's facts. GameApp owns it; nothing of it is global.
#include <filesystem>
#include <memory>
#include <string>

#include "game/run/Options.h"
#include "game/run/RunRegistry.h"
#include "platform/device/DeviceFacts.h"
#include "platform/files/Folders.h"

namespace lullen::engine {
class Runtime;
}
namespace lullen::platform {
class HttpClient;
class KeyValueDatabase;
}  // namespace lullen::platform

namespace lullen::game {

/// One run's services.
struct GameContext {
    RunRegistry& registry;  ///< the run's class-wide state
    engine::Runtime& runtime;
    const Options& options;
    platform::Folders folders;
    platform::KeyValueDatabase& store;
    platform::HttpClient& http;
    platform::DeviceFacts device;
    std::filesystem::path assetsDir;
    std::filesystem::path soundsDir;
};

}  // namespace lullen::game
