/*
 * Passes its own log label to the base constructor, answers a request for a picker with null, and
 * forwards field removal to the base's area list.
 */
#include "game/localization/LocalizationOrb.h"

namespace lullen::game {

LocalizationOrb::LocalizationOrb(LocalizationEnvironment env, int flagColumnNum, std::string_view alignment)
    : Localization(std::move(env), flagColumnNum, alignment, "[LocalizationOrb v1.73]", false) {}

std::shared_ptr<LanguagePicker> LocalizationOrb::mcComboBox() { return nullptr; }

void LocalizationOrb::removeTextFieldFromRedrawList(const engine::TextField& field) { removeFromAreaList(field); }

}  // namespace lullen::game
