/*
 * Registers the game's string set while the manager is being constructed, and keeps one shared
 * instance in the current run, created on the first request.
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

LocalizationGAMETITLE& LocalizationGAMETITLE::INS() {
    auto& run = RunRegistry::current();
    // Later calls in the same run return the instance that the first one placed there.
    if (auto* shared = run.find<LocalizationGAMETITLE>()) return *shared;
    return run.emplace<LocalizationGAMETITLE>();
}

}  // namespace lullen::game
