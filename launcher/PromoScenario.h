#pragma once
// The scenario language's view of the promotion client: `promo.FIELD` and `installed.TEXT` values, the
// more-games window and the banner as targets, and the `package-removed NAME` and `network-change` commands.
#include <optional>
#include <string>
#include <vector>

#include "engine/scenario/ScenarioValue.h"

namespace lullen::engine {
class DisplayObject;
}

namespace lullen::game {

class GameApp;

/// `promo.FIELD` (authState, listState, masterId, moreGamesEnable, bannerVersion, bannerAlign, campaignList,
/// started, windowOpen, entries, bannerGame, deviceIdSet) or `installed.TEXT` (the installed-games record);
/// nullopt for other paths.
std::optional<engine::ScenarioValue> promoValue(const std::string& path, std::string& error);

/// Targets: `moregames.PART...` (the window's skin), `moregames.row.N` (the row that shows entry N),
/// `banner.PART...` (the banner clip), `banner.icon` (the icon on show). Null when the names are not
/// these.
engine::DisplayObject* promoObject(const std::vector<std::string>& names, std::size_t& used, std::string& error);

/// `package-removed NAME` (the device extension reports a removed package) and `network-change`; false for
/// other commands.
bool promoCommand(const std::vector<std::string>& words, GameApp& app, std::string& error);

}  // namespace lullen::game
