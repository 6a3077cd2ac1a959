#include "game/privacy/elements/OrbGrownUpGate.h"

#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "game/run/RunRegistry.h"

namespace lullen::game {

OrbGrownUpGate::OrbGrownUpGate(engine::SymbolLibrary& library) : OrbEf(library) {}

OrbGrownUpGate::~OrbGrownUpGate() = default;

void OrbGrownUpGate::build() {
    engine::Runtime* rt = library_.runtime();
    if (!rt) return;
    GrownUpCheck::Hooks hooks;
    // The commands usually change the popup, which ends this element: they run after the key's own event.
    hooks.passed = [this] { runLater(onPass_); };
    hooks.closePressed = [this] { runLater(onClose_); };
    check_ = std::make_unique<GrownUpCheck>(*rt, RunRegistry::current().get<GateLock>(), std::move(hooks));
    check_->clip()->setName("check");
    addChild(check_->clip());
}

void OrbGrownUpGate::runLater(const std::string& commands) {
    engine::Runtime* rt = library_.runtime();
    if (commands.empty() || !rt) return;
    rt->timers().after(
        0, [commands] { runElementCommands(commands); }, scope());
}

int OrbGrownUpGate::state() const {
    if (!check_) return kAsking;
    switch (check_->state()) {
        case GrownUpCheck::State::Passed:
            return kPassed;
        case GrownUpCheck::State::Locked:
            return kLocked;
        default:
            return kAsking;
    }
}

std::optional<ConsentValue> OrbGrownUpGate::get(std::string_view p) {
    if (p == "state") return ConsentValue{state()};
    return OrbEf::get(p);
}

bool OrbGrownUpGate::set(std::string_view p, const ConsentValue& v) {
    if (p == "onPass" || p == "onClose") {
        (p == "onPass" ? onPass_ : onClose_) = isUnset(v) ? std::string() : toText(v);
        return true;
    }
    return OrbEf::set(p, v);
}

void OrbGrownUpGate::dispose() {
    OrbEf::dispose();
    check_.reset();
}

}  // namespace lullen::game
