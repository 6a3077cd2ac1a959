// Key constants of the promotion component's string set.
#pragma once

#include <array>
#include <string_view>

namespace lullen::game {

/// The promotion component's string set: its three key constants (each value equals its name).
/// The promotion component's localization manager derives from this to expose them as members.
struct OrbicastStrings {
    /// Asset name of this set's tables; a language's table is this name, "_" and the language's suffix.
    static constexpr std::string_view kAssetName = "LocORBICAST";

    /// Badge on a game that the promotion list marks as new.
    static constexpr std::string_view IDS_TR_NEW = "IDS_TR_NEW";
    /// Label of the install button of a promoted game.
    static constexpr std::string_view IDS_TR_INSTALL = "IDS_TR_INSTALL";
    /// Title of the more-games window and of the promotion banner.
    static constexpr std::string_view IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";

    /// The three keys in declaration order; every table of this set holds exactly these.
    static constexpr std::array<std::string_view, 3> kKeys = {IDS_TR_NEW, IDS_TR_INSTALL, IDS_TR_MORE_GAMES};
    /// All three keys are shown (window header, install buttons, badges, banner title).
    static constexpr std::array<std::string_view, 3> kShownKeys = kKeys;
};

}  // namespace lullen::game
