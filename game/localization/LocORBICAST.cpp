/*
 * Builds a manager without a picker, fills it from one named string set, and takes the run's
 * single shared instance from the run's registry.
 */
#include "game/localization/LocORBICAST.h"

#include <memory>

#include "game/localization/StringSetLoading.h"
#include "game/run/RunRegistry.h"

namespace lullen::game {

LocORBICAST::LocORBICAST(LocalizationEnvironment env) : LocalizationOrb(std::move(env), 3, MENU_ALIGNMENT_CENTER) {
    registerStringSet(*this, kAssetName);
}

LocORBICAST::LocORBICAST() : LocORBICAST(sharedEnvironment()) {}

LocORBICAST& LocORBICAST::INS() { return RunRegistry::current().get<LocORBICAST>(); }

}  // namespace lullen::game
