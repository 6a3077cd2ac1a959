// Registers the 27 languages of a string set with a manager, reading each table from the assets.
#pragma once

#include <string_view>

#include "game/localization/Localization.h"

namespace lullen::game {

/// Adds every row of the language list to `manager` with the table of set `setAssetName`, chooses the
/// starting language and sets the fallback to the first row's table. A table that cannot be read is
/// registered empty (its keys are then served by the fallback) and reported in the log.
void registerStringSet(Localization& manager, std::string_view setAssetName);

}  // namespace lullen::game
