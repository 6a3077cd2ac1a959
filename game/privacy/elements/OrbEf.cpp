/*
 * Gives script elements their press tracking, command lists and the last stop for property names.
 * A press marks the element and then hands its list to the current controller. Derived classes
 * handle their own names first and pass the rest to get and set here, which end at the display
 * properties.
 */
#include "game/privacy/elements/OrbEf.h"

#include "engine/core/Event.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/elements/DisplayProperties.h"

namespace lullen::game {

bool runElementCommands(const std::string& commands) {
    CtrlEU* ctrl = CtrlEU::INS();
    return ctrl && ctrl->parseCmdList(commands);
}

OrbEf::OrbEf(engine::SymbolLibrary& library) : library_(library) {
    // Presses on the element or anything inside it reach here at the target or while bubbling.
    addEventListener(
        engine::events::MouseDown, [this](engine::Event&) { press(); }, scope());
}

OrbEf::~OrbEf() = default;

bool OrbEf::press() {
    // Set before the commands run, so they already read "clicked" as true.
    clicked_ = true;
    if (onPress_.empty()) return true;
    const std::string commands = onPress_;  // the commands may replace this element's popup
    return runElementCommands(commands);
}

std::optional<ConsentValue> OrbEf::get(std::string_view p) {
    if (p == "clicked") return clicked_;
    if (p == "onEf") return onEf_;
    return readDisplayProperty(*this, p);
}

bool OrbEf::set(std::string_view p, const ConsentValue& v) {
    if (p == "clicked") {
        clicked_ = toBoolean(v);
        return true;
    }
    // Nothing is stored here, and a failed command makes the set itself fail.
    if (p == "onStart") return runElementCommands(toText(v));
    if (p == "onPress") {
        // An unset value empties the list, which press() takes as nothing to run.
        onPress_ = isUnset(v) ? std::string() : toText(v);
        return true;
    }
    if (p == "onEf") {
        onEf_ = isUnset(v) ? std::string() : toText(v);
        return true;
    }
    return writeDisplayProperty(*this, p, v);
}

bool OrbEf::gotoFrame(const ConsentValue& f, bool play) { return gotoClipFrame(*this, f, play); }

void OrbEf::dispose() { engine::MovieClip::dispose(); }

}  // namespace lullen::game
