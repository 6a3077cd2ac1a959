/*
 * Turns the entered text into a number, a validity flag and a coloured display for both age gates.
 * Derived classes change `entered_` and then call update; scripts read the outcome through get.
 */
#include "game/privacy/elements/OrbAgeInput.h"

#include "engine/core/Event.h"
#include "engine/library/SymbolLibrary.h"
#include "game/privacy/elements/GateParts.h"

namespace lullen::game {

OrbAgeInput::OrbAgeInput(engine::SymbolLibrary& library, std::string clipClass)
    : OrbEf(library), clipClass_(std::move(clipClass)) {}

bool OrbAgeInput::makeClip() {
    if (!library_.find(clipClass_)) return false;
    clip_ = library_.create(clipClass_);
    if (!clip_) return false;
    clip_->setName("mc");
    addChild(clip_);
    return true;
}

void OrbAgeInput::onButton(engine::MovieClip& button, std::function<void()> fn) {
    // The callback is moved into the listener because it must outlive this call.
    button.addEventListener(
        engine::events::MouseDown, [fn = std::move(fn)](engine::Event&) { fn(); }, scope());
}

void OrbAgeInput::update(const std::string& shown) {
    // std::stoi throws on text without a number, so the empty entry is handled apart; "07" gives
    // 7.
    yearUser_ = entered_.empty() ? 0 : std::stoi(entered_);
    engine::TextField* display = clip_ ? gateText(*clip_, "txt_age") : nullptr;
    showGateText(display, shown, kEntryColour);
    // Reset before the early return, so an empty entry is not valid although it keeps the grey
    // colour.
    correctValue_ = 0;
    if (entered_.empty()) return;
    // With at most two digits, the entries that fail here are "0" and "00".
    if (yearUser_ < 1 || yearUser_ > 99) {
        showGateText(display, shown, kInvalidColour);
        return;
    }
    correctValue_ = 1;
}

std::optional<ConsentValue> OrbAgeInput::get(std::string_view p) {
    if (p == "correctValue") return static_cast<std::int32_t>(correctValue_);
    if (p == "userAge" || p == "yearUser") return static_cast<std::int32_t>(yearUser_);
    return OrbEf::get(p);
}

bool OrbAgeInput::set(std::string_view p, const ConsentValue& v) {
    if (p == "ageAdult") {
        // Kept for the script's own use; the valid ages stay 1 to 99.
        ageAdult_ = toInteger(v);
        update(shownEntry());
        return true;
    }
    return OrbEf::set(p, v);
}

}  // namespace lullen::game
