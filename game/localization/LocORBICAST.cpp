#include "game/localization/LocORBICAST.h"

#include <memory>

#include "game/localization/StringSetLoading.h"

namespace lullen::game {

LocORBICAST::LocORBICAST(LocalizationEnvironment env) : LocalizationOrb(std::move(env), 3, MENU_ALIGNMENT_CENTER) {
    registerStringSet(*this, kAssetName);
}

LocORBICAST::LocORBICAST() : LocORBICAST(sharedEnvironment()) {}

namespace {
std::unique_ptr<LocORBICAST>& sharedSlot() {
    static std::unique_ptr<LocORBICAST> shared;
    return shared;
}
}  // namespace

LocORBICAST& LocORBICAST::INS() {
    auto& shared = sharedSlot();
    if (!shared) shared = std::make_unique<LocORBICAST>();
    return *shared;
}

void LocORBICAST::resetShared() { sharedSlot().reset(); }

}  // namespace lullen::game
