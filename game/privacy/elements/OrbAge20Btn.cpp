/*
 * Turns one press into a whole age: a choice replaces the entry instead of adding a digit to it.
 * Choosing and clearing both change `entered_` first and then call update, which derives the age
 * from it.
 */
#include "game/privacy/elements/OrbAge20Btn.h"

#include "game/privacy/elements/GateParts.h"

namespace lullen::game {

std::string OrbAge20Btn::label(int index) {
    const int age = 19 - index;
    return age == 18 ? "18+" : std::to_string(age);
}

void OrbAge20Btn::build() {
    if (!makeClip()) return;
    for (int i = 19; i >= 0; --i) {
        engine::MovieClip* cell = gatePart(*clip(), "b" + std::to_string(i));
        if (!cell) continue;
        // The index is read from the clip's name: "b7" gives 7 and the label "12".
        const std::string text = label(std::stoi(cell->name().substr(1, 2)));
        showGateText(gateText(*cell, "txt"), text);
        onButton(*cell, [this, text] { choose(text); });
    }
    if (engine::MovieClip* bb = gatePart(*clip(), "bb")) {
        showGateText(gateText(*bb, "txt"), "\u2190");
        onButton(*bb, [this] { clear(); });
    }
    update(shownEntry());
}

void OrbAge20Btn::choose(const std::string& text) {
    // Two characters drop the plus of "18+", so `entered_` stays readable as a number.
    entered_ = text.substr(0, 2);
    update(shownEntry());
}

void OrbAge20Btn::clear() {
    entered_.clear();
    update(shownEntry());
}

}  // namespace lullen::game
