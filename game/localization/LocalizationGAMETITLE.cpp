#include "game/localization/LocalizationGAMETITLE.h"

#include <memory>

#include "game/localization/StringSetLoading.h"

namespace lullen::game {

LocalizationGAMETITLE::LocalizationGAMETITLE(LocalizationEnvironment env)
    : Localization(std::move(env), 2, MENU_ALIGNMENT_LEFT) {
    registerStringSet(*this, kAssetName);
}

LocalizationGAMETITLE::LocalizationGAMETITLE() : LocalizationGAMETITLE(sharedEnvironment()) {}

namespace {
std::unique_ptr<LocalizationGAMETITLE>& sharedSlot() {
    static std::unique_ptr<LocalizationGAMETITLE> shared;
    return shared;
}
}  // namespace

LocalizationGAMETITLE& LocalizationGAMETITLE::INS() {
    auto& shared = sharedSlot();
    if (!shared) shared = std::make_unique<LocalizationGAMETITLE>();
    return *shared;
}

void LocalizationGAMETITLE::resetShared() { sharedSlot().reset(); }

}  // namespace lullen::game
