// The promotion component's string set: its three key constants on the promotion manager.
#pragma once

#include "game/localization/LocalizationOrb.h"
#include "game/localization/OrbicastStrings.h"

namespace lullen::game {

/// The promotion component's localization manager with every language registered and the starting
/// language chosen; the fallback is its American English table.
class LocORBICAST : public LocalizationOrb, public OrbicastStrings {
public:
    /// A new, separate instance.
    explicit LocORBICAST(LocalizationEnvironment env);
    /// A new instance made with the shared environment.
    LocORBICAST();

    /// The run's shared instance, made with the shared environment on first use.
    static LocORBICAST& INS();
    /// Returns INS().
    static LocORBICAST& instance() { return INS(); }
};

}  // namespace lullen::game
