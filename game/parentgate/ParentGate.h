// The modal grown-ups' check before anything leaves the game: a shade over the whole stage and the check
// on top of everything. One request at a time; it belongs to the scope of whatever asked, so when that goes
// (a window closed, an advert gone) the check goes with it and nothing opens.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Scope.h"
#include "engine/display/Sprite.h"
#include "game/parentgate/GrownUpCheck.h"

namespace lullen::engine {
class Runtime;
}

namespace lullen::game {

struct GameContext;
class RunRegistry;

/// The modal check on the stage (instance name "parentgate": the shade `shade`, the check `check`).
class ParentGate {
public:
    explicit ParentGate(GameContext& ctx);
    ~ParentGate();
    ParentGate(const ParentGate&) = delete;
    ParentGate& operator=(const ParentGate&) = delete;

    /// Shows the check on top of the stage; `passed` runs after a right answer, once. A check that is showing
    /// is replaced (its request is dropped). When `owner` is cancelled first, the check closes and `passed`
    /// never runs.
    void ask(engine::Scope* owner, std::function<void()> passed);
    /// Takes the check off the stage, dropping its request.
    void close();
    bool isOpen() const { return check_ != nullptr; }
    /// The check on show, or null.
    GrownUpCheck* check() const { return check_.get(); }
    /// The modal's holder on the stage.
    engine::Sprite& holder() { return *holder_; }

private:
    class Request;

    engine::Runtime& rt_;
    RunRegistry& run_;
    engine::Scope scope_;  ///< the key listener, for the gate's whole life
    std::shared_ptr<engine::Sprite> holder_;
    std::unique_ptr<GrownUpCheck> check_;
    std::shared_ptr<Request> request_;
};

}  // namespace lullen::game
