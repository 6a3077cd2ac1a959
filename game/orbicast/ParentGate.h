#pragma once
// A grown-up's check before the game sends the player to a store page: a small modal with a sum of two numbers
// and three answers. Only the right answer goes on; a wrong one or the close button goes back to the game.
// It holds no words, so it needs no translation.
#include <functional>
#include <memory>
#include <random>

#include "engine/core/Scope.h"
#include "engine/display/MovieClip.h"

namespace lullen::engine {
class Runtime;
}

namespace lullen::game {

/// The modal check.
class ParentGate {
public:
    /// The three answers are the sum and two other numbers near it.
    static constexpr int ANSWERS = 3;

    explicit ParentGate(engine::Runtime& rt);
    ~ParentGate();

    /// Shows a new task on top of the stage; `passed` runs after a right answer. A check that is showing is
    /// replaced (its earlier action is dropped).
    void ask(std::function<void()> passed);
    /// Takes the modal off the stage, dropping its action.
    void close();
    bool isOpen() const { return open_; }
    /// The modal (its parts by their instance names: `txtTask`, `btnAnswer1` to `btnAnswer3`, `btnClose`).
    engine::MovieClip& clip() { return *clip_; }
    /// The number of the right answer button (1 to 3).
    int rightButton() const { return right_; }

private:
    void answered(int button);

    engine::Runtime& rt_;
    engine::Scope scope_;
    std::shared_ptr<engine::MovieClip> clip_;
    std::function<void()> passed_;
    std::mt19937 random_;
    int right_ = 1;
    bool open_ = false;
};

}  // namespace lullen::game
