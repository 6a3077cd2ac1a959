#include "game/localization/LocORBICAST.h"

#include <memory>

#include "game/localization/StringSetLoading.h"

namespace lullen::game {

LocORBICAST::LocORBICAST(LocalizationEnvironment env) : LocalizationOrb(std::move(env), 3, MENU_ALIGNMENT_CENTER) {
    registerStringSet(*this, kAssetName);
}

LocORBICAST::LocORBICAST() : LocORBICAST(sharedEnvironment()) {}

LocORBICAST& LocORBICAST::INS() {
    static std::unique_ptr<LocORBICAST> shared = std::make_unique<LocORBICAST>();
    return *shared;
}

}  // namespace lullen::game
