// The "agebtns9" element: the age keypad, ten digit keys and a delete key.
#pragma once

#include "game/privacy/elements/OrbAgeInput.h"

namespace lullen::game {

/// The age keypad on the library clip McAge9.
class OrbAge9Btn : public OrbAgeInput {
public:
    explicit OrbAge9Btn(engine::SymbolLibrary& library) : OrbAgeInput(library, "McAge9") {}
    /// Makes the clip and connects its keys, 9 down to 0; a missing key ends the set-up there.
    void build() override;
    ScriptObjectKind kind() const override { return ScriptObjectKind::AgeKeypad; }

    /// A press on a digit key.
    void enterDigit(char digit);
    /// A press on the delete key.
    void deleteLast();
};

}  // namespace lullen::game
