/*
 * Builds the manager for one string set, asking for a picker with two columns aligned left, and
 * takes the run's shared instance from the run's registry.
 */
#include "game/localization/LocalizationGAMETITLE.h"

#include <memory>

#include "game/localization/StringSetLoading.h"
#include "game/run/RunRegistry.h"

namespace lullen::game {

LocalizationGAMETITLE::LocalizationGAMETITLE(LocalizationEnvironment env)
    : Localization(std::move(env), 2, MENU_ALIGNMENT_LEFT) {
    registerStringSet(*this, kAssetName);
}

LocalizationGAMETITLE::LocalizationGAMETITLE() : LocalizationGAMETITLE(sharedEnvironment()) {}

LocalizationGAMETITLE& LocalizationGAMETITLE::INS() { return RunRegistry::current().get<LocalizationGAMETITLE>(); }

}  // namespace lullen::game
