#include "game/orbicast/OrbiCast.h"
#include "platform/log/Log.h"

#include <cstdio>
#include <memory>

#include "game/run/RunRegistry.h"

namespace lullen::game {

namespace {
// The run's promotion client state, an entry of the run's registry.
struct State {
    std::unique_ptr<engine::EventDispatcher> dispatcher = std::make_unique<engine::EventDispatcher>();
    std::string key;
    bool started = false;
};
State& state() { return RunRegistry::current().get<State>(); }
}  // namespace

engine::EventDispatcher& OrbiCast::DISPACHER() { return *state().dispatcher; }

void OrbiCast::init(const std::string& key) { state().key = key; }

void OrbiCast::initByEvent() {
    if (state().started) return;
    state().started = true;
    platform::logPrintf("[ORBICAST] started; no more-games list in this build\n");
}

void OrbiCast::showMoreGamesApp(engine::DisplayObject*) {}

bool OrbiCast::started() { return state().started; }

const std::string& OrbiCast::key() { return state().key; }

}  // namespace lullen::game
