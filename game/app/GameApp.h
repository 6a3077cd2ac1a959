#pragma once
// One running app: the runtime on a clock, the symbol library loaded, and the document on the stage.
#include <memory>
#include <string>

#include "engine/app/Runtime.h"
#include "game/app/Options.h"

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

private:
    Options opt_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<engine::DisplayObject> document_;
};

}  // namespace lullen::game
