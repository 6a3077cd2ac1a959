// The record a localization manager keeps for each registered language.
#pragma once

#include <string>

namespace lullen::game {

/// One registered language: its decoded string table and the identifiers the picker and the choice use.
struct LocLanguage {
    /// Whole text of the language's string table, decoded from its asset; parsed only when chosen.
    std::string strFile;
    /// Frame label of the language's flag inside the picker's flag clip.
    std::string iconLabel;
    /// Upper-case two-letter identifier (trailing underscore because `short` is a keyword).
    std::string short_;
    /// Name of the language in that language (trailing underscore because `long` is a keyword).
    std::string long_;
    /// Identifier kept as the player's choice; unique among a manager's languages.
    std::string storeId;
};

}  // namespace lullen::game
