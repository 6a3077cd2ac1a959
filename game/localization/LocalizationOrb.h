// The localization manager of the promotion component: the same manager without a picker.
#pragma once

#include "game/localization/Localization.h"

namespace lullen::game {

/// A Localization without a picker that can also drop a field from its refit list.
class LocalizationOrb : public Localization {
public:
    /// Logs "[LocalizationOrb v1.73]"; the column count and alignment are accepted and ignored.
    explicit LocalizationOrb(LocalizationEnvironment env, int flagColumnNum = 3,
                             std::string_view alignment = MENU_ALIGNMENT_CENTER);

    /// There is no picker: returns null and rewrites nothing.
    std::shared_ptr<LanguagePicker> mcComboBox() override;

    /// Removes a field from the writeInArea list when present (the locText list is left alone).
    void removeTextFieldFromRedrawList(const engine::TextField& field);
};

}  // namespace lullen::game
