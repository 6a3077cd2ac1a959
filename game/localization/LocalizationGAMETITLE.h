// The game's string set: its 164 key constants on the localization manager, the 27 languages.
#pragma once

#include "game/localization/GameTitleStrings.h"
#include "game/localization/Localization.h"

namespace lullen::game {

/// The game's localization manager (two picker columns, left alignment) with every language registered
/// and the starting language chosen; the fallback is the American English table.
class LocalizationGAMETITLE : public Localization, public GameTitleStrings {
public:
    /// A new, separate instance (the document keeps its own one as its LOC).
    explicit LocalizationGAMETITLE(LocalizationEnvironment env);
    /// A new instance made with the shared environment.
    LocalizationGAMETITLE();

    /// The run's shared instance, made with the shared environment on first use.
    static LocalizationGAMETITLE& INS();
    /// The same as INS().
    static LocalizationGAMETITLE& instance() { return INS(); }
};

}  // namespace lullen::game
