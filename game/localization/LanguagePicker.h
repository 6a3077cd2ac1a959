// What a localization manager needs from its language picker.
#pragma once

#include "game/localization/LocLanguage.h"

namespace lullen::game {

/// The picker a manager feeds: one button per registered language, and the chosen language shown.
class LanguagePicker {
public:
    virtual ~LanguagePicker() = default;
    /// Adds the button for one more registered language.
    virtual void addLang(const LocLanguage& lang) = 0;
    /// Shows `lang` as the current language.
    virtual void redrawChosenLang(const LocLanguage& lang) = 0;
};

}  // namespace lullen::game
