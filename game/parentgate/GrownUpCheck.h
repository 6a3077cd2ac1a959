// The grown-ups' check: a task written out in words in the player's language, answered by typing the
// number on a keypad of ten digits, clear and OK. A wrong answer gives a new task; three wrong answers
// lock it for a minute of game time. It draws the library clip McParentGate and is shown by the modal
// check before a link (ParentGate) and by the consent popups' "pgate" element.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Scope.h"
#include "engine/display/MovieClip.h"
#include "game/parentgate/GateLock.h"
#include "game/parentgate/GateTask.h"

namespace lullen::engine {
class Runtime;
class TextField;
}  // namespace lullen::engine

namespace lullen::game {

class RunRegistry;

/// One check on its clip (parts: `txtTitle`, `txtTask`, `txtEntry`, `txtMessage`, `key.0` … `key.9`, `clear`,
/// `ok`, `btnClose`).
class GrownUpCheck {
public:
    /// Still asking, passed, locked.
    enum class State { Asking, Passed, Locked };

    /// What the check tells whoever shows it: a right answer, and a press on its close button.
    struct Hooks {
        std::function<void()> passed;
        std::function<void()> closePressed;
    };

    /// A check with its first task (or its locked look), sharing the lock of the run that `run` holds.
    GrownUpCheck(engine::Runtime& rt, RunRegistry& run, Hooks hooks);
    ~GrownUpCheck();
    GrownUpCheck(const GrownUpCheck&) = delete;
    GrownUpCheck& operator=(const GrownUpCheck&) = delete;

    /// The clip, centred on its own origin (about 960 × 700 units).
    const std::shared_ptr<engine::MovieClip>& clip() const { return clip_; }
    State state() const { return state_; }
    bool locked() const { return state_ == State::Locked; }
    /// The task on show.
    const GateTask& task() const { return task_; }
    /// The number that passes (for tests and scenarios only; the player sees words).
    int answer() const { return task_.answer; }
    /// The digits typed so far.
    const std::string& entry() const { return entry_; }

    /// Key presses, as the keypad's buttons make them.
    void pressDigit(int digit);
    void pressClear();
    void pressOk();

private:
    void listen(const std::string& path, std::function<void()> fn);
    void newTask(bool afterWrong);
    void showLocked();
    void showEntry();
    void setKeysEnabled(bool on);
    void fit(const char* part, const std::string& text, int maxLines);

    engine::Runtime& rt_;
    RunRegistry& run_;
    GateLock& lock_;
    Hooks hooks_;
    engine::Scope scope_;
    std::shared_ptr<engine::MovieClip> clip_;
    GateTaskGenerator generator_;
    std::mt19937 random_;
    GateTask task_;
    std::string entry_;
    State state_ = State::Asking;
};

}  // namespace lullen::game
