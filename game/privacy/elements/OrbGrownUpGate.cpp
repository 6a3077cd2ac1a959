#include "game/privacy/elements/OrbGrownUpGate.h"

#include "engine/core/Event.h"
#include "engine/display/Stage.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"

namespace lullen::game {

namespace {
constexpr int kKeyPriority = 1000;  // as the check before a link: above every other key handler
}  // namespace

OrbGrownUpGate::OrbGrownUpGate(engine::SymbolLibrary& library, RunRegistry& run) : OrbEf(library), run_(run) {}

OrbGrownUpGate::~OrbGrownUpGate() = default;

void OrbGrownUpGate::build() {
    engine::Runtime* rt = library_.runtime();
    if (!rt) return;
    GrownUpCheck::Hooks hooks;
    // The commands usually change the popup, which ends this element: they run after the key's own event.
    hooks.passed = [this] { runLater(onPass_); };
    hooks.closePressed = [this] { runLater(onClose_); };
    check_ = std::make_unique<GrownUpCheck>(*rt, run_, std::move(hooks));
    check_->clip()->setName("check");
    addChild(check_->clip());
    // The back and menu keys over the check act as its close button, ahead of the game's own handlers.
    rt->stage().addEventListener(
        engine::events::KeyDown,
        [this](engine::Event& e) {
            auto& k = static_cast<engine::KeyboardEvent&>(e);
            if (!stage() || (k.key != engine::DeviceKey::Back && k.key != engine::DeviceKey::Menu)) return;
            e.stopImmediatePropagation();  // the back key's default stays the leave dialog's
            runLater(onClose_);
        },
        scope(), engine::ListenOptions{false, kKeyPriority});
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
