#pragma once
// The promotion client's class-level state, in one place: an entry of the run's registry, which OrbiCast
// reaches through OrbiCast::state().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Scope.h"
#include "game/orbicast/MoreGamesApp.h"
#include "game/orbicast/PromoBanner.h"
#include "game/orbicast/StorageInstalledGames.h"

namespace lullen::game {

struct GameContext;

/// Everything the client keeps for one run.
struct OrbiCastState {
    GameContext* ctx = nullptr;
    std::unique_ptr<engine::EventDispatcher> dispatcher = std::make_unique<engine::EventDispatcher>();
    std::string key;
    int startVersion = 2, startAlign = 0;
    bool started = false;
    int authState = 0;
    int listState = 0;
    engine::Handle authTimer, listTimer;
    std::optional<std::string> deviceId;
    std::int64_t masterId = 0;
    std::string campaignList;
    bool moreGamesEnable = false;
    std::unique_ptr<StorageInstalledGames> installed;
    std::unique_ptr<MoreGamesApp> moreGames;
    std::unique_ptr<PromoBanner> banner;
    std::string testEventText;
    engine::Scope scope;  ///< timers, subscriptions and requests of the run
};

}  // namespace lullen::game
