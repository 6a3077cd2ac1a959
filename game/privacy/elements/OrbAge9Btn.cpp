/*
 * Builds an age digit by digit, with keys that lengthen or shorten `entered_`. An accepted digit
 * or a delete is followed by update, which derives the age from the new entry.
 */
#include "game/privacy/elements/OrbAge9Btn.h"

#include "game/privacy/elements/GateParts.h"

namespace lullen::game {

void OrbAge9Btn::build() {
    if (!makeClip()) return;
    for (int i = 9; i >= 0; --i) {
        engine::MovieClip* key = gatePart(*clip(), "b" + std::to_string(i));
        if (!key) return;  // the keys after it, the delete key and the first display stay unset
        const char digit = key->name()[1];
        showGateText(gateText(*key, "txt"), std::string(1, digit));
        onButton(*key, [this, digit] { enterDigit(digit); });
    }
    if (engine::MovieClip* bb = gatePart(*clip(), "bb")) {
        showGateText(gateText(*bb, "txt"), "\u2190");
        onButton(*bb, [this] { deleteLast(); });
    }
    update(entered_);
}

void OrbAge9Btn::enterDigit(char digit) {
    // A third digit is ignored: 1, 2, 3 leaves "12".
    if (entered_.size() >= 2) return;
    entered_ += digit;
    update(entered_);
}

void OrbAge9Btn::deleteLast() {
    // pop_back on an empty string is undefined, hence the check.
    if (!entered_.empty()) entered_.pop_back();
    update(entered_);
}

}  // namespace lullen::game
