#include "game/localization/LocalizationGAMETITLE.h"

#include <memory>

#include "game/localization/StringSetLoading.h"

namespace lullen::game {

LocalizationGAMETITLE::LocalizationGAMETITLE(LocalizationEnvironment env)
    : Localization(std::move(env), 2, MENU_ALIGNMENT_LEFT) {
    registerStringSet(*this, kAssetName);
}

LocalizationGAMETITLE::LocalizationGAMETITLE() : LocalizationGAMETITLE(sharedEnvironment()) {}

LocalizationGAMETITLE& LocalizationGAMETITLE::INS() {
    static std::unique_ptr<LocalizationGAMETITLE> shared = std::make_unique<LocalizationGAMETITLE>();
    return *shared;
}

}  // namespace lullen::game
