// The "pgate" element: the grown-ups' check inside a consent popup, the same keypad check that stands before
// every link. The script reads its `state` and gives it commands for a pass (`onPass`) and for its close
// button (`onClose`).
#pragma once

#include <memory>
#include <string>

#include "game/parentgate/GrownUpCheck.h"
#include "game/privacy/elements/OrbEf.h"

namespace lullen::game {

class RunRegistry;

/// The check as a popup element.
class OrbGrownUpGate : public OrbEf {
public:
    /// Still asking, passed, locked (the values of `state`).
    static constexpr int kAsking = -1, kPassed = 1, kLocked = 3;

    /// An element whose check shares the lock of the run that `run` holds.
    OrbGrownUpGate(engine::SymbolLibrary& library, RunRegistry& run);
    ~OrbGrownUpGate() override;
    /// Makes the check and puts its clip inside the element.
    void build() override;
    ScriptObjectKind kind() const override { return ScriptObjectKind::GrownUpGate; }
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;
    void dispose() override;

    int state() const;
    /// The check (null before build or without a runtime).
    GrownUpCheck* check() const { return check_.get(); }

private:
    void runLater(const std::string& commands);

    RunRegistry& run_;
    std::unique_ptr<GrownUpCheck> check_;
    std::string onPass_, onClose_;
};

}  // namespace lullen::game
