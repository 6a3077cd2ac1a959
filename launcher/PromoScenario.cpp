/*
 * Lets a scenario read the promotion client's state, find its window and banner, and play device
 * events to the app. Values and targets come from the state OrbiCast holds for the whole process;
 * only the commands go through the app passed in. Each function first tells by the leading word
 * whether the request is its own, and reports a failure in one of its own through `error`.
 */
#include "launcher/PromoScenario.h"

#include "engine/display/PathLookup.h"
#include "game/orbicast/MoreGamesApp.h"
#include "game/orbicast/OrbiCast.h"
#include "game/orbicast/StorageInstalledGames.h"
#include "game/run/GameApp.h"
#include "platform/extension/PromoExtensionStandIn.h"

namespace lullen::game {

using engine::ScenarioValue;

// nullopt is kept for paths that belong to others. A misspelt field under `promo.` or `installed.`
// still returns a value, an empty one, with `error` set.
std::optional<ScenarioValue> promoValue(const std::string& path, std::string& error) {
    if (path.rfind("installed.", 0) == 0) {
        if (path != "installed.TEXT") {
            error = "the installed-games record reads as installed.TEXT";
            return ScenarioValue{};
        }
        std::string list = OrbiCast::installedList();
        // The record's text "null" becomes an empty value without an error, so a scenario can tell
        // it from a list.
        return list == "null" ? ScenarioValue{} : ScenarioValue{list};
    }
    if (path.rfind("promo.", 0) != 0) return std::nullopt;
    std::string f = path.substr(6);
    // May be null; the fields read from it then give false for `windowOpen` and 0 for `entries`
    // and `iconDownloads`.
    auto* window = OrbiCast::moreGames();
    if (f == "authState") return ScenarioValue{double(OrbiCast::authState())};
    if (f == "listState") return ScenarioValue{double(OrbiCast::listState())};
    if (f == "masterId") return ScenarioValue{double(OrbiCast::masterId())};
    if (f == "moreGamesEnable") return ScenarioValue{OrbiCast::moreGamesEnable()};
    if (f == "bannerVersion") return ScenarioValue{double(OrbiCast::bannerVersion())};
    if (f == "bannerAlign") return ScenarioValue{double(OrbiCast::bannerAlign())};
    if (f == "campaignList") return ScenarioValue{OrbiCast::campaignList()};
    if (f == "started") return ScenarioValue{OrbiCast::started()};
    if (f == "windowOpen") return ScenarioValue{window && window->isOpen()};
    if (f == "entries") return ScenarioValue{double(window ? window->viewList().size() : 0)};
    if (f == "iconDownloads") return ScenarioValue{double(window ? window->downloadsStarted() : 0)};
    if (f == "bannerGame") return ScenarioValue{OrbiCast::bannerGame()};
    if (f == "testEventText") return ScenarioValue{OrbiCast::testEventText()};
    error = "\"" + f + "\" is not a promotion field";
    return ScenarioValue{};
}

// `names` must hold at least one word. `used` tells how many of them the returned object accounts
// for; the rest name parts below it.
engine::DisplayObject* promoObject(const std::vector<std::string>& names, std::size_t& used, std::string& error) {
    if (names[0] == "moregames") {
        auto* window = OrbiCast::moreGames();
        if (!window) {
            error = "moregames (the promotion client has not started)";
            return nullptr;
        }
        // `moregames.row` without a number does not match here and falls through, so `row` is then
        // looked for as a part of the skin.
        if (names.size() >= 3 && names[1] == "row") {
            int n = std::atoi(names[2].c_str());
            auto* row = window->view().rowShowing(n);
            if (!row) error = "moregames.row." + names[2] + " (no row shows that entry)";
            used = 3;
            return row;
        }
        used = 1;
        return &window->view().skin();
    }
    if (names[0] == "banner") {
        auto* base = OrbiCast::bannerBase();
        if (!base) {
            error = "banner (no banner is built)";
            return nullptr;
        }
        // Null when the banner has no such child or the child is not a container; the icon is then
        // reported as not on show.
        auto clip = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(base->getChildByName("bannerClip"));
        if (names.size() >= 2 && names[1] == "icon") {
            auto ico = clip ? engine::findByPath<engine::DisplayObjectContainer>(*clip, "icoCont") : nullptr;
            engine::DisplayObject* icon = nullptr;
            // The loop runs to the end, so with several `icon_` children the last one is taken.
            if (ico)
                for (const auto& c : ico->children())
                    if (c->name().rfind("icon_", 0) == 0) icon = c.get();
            if (!icon) error = "banner.icon (no icon is on show)";
            used = 2;
            return icon;
        }
        used = 1;
        // Without the clip the banner's base itself is the target, so `banner` still resolves once
        // a base exists.
        return clip ? static_cast<engine::DisplayObject*>(clip.get()) : base;
    }
    return nullptr;
}

// True means only that the command was recognised; whether it worked shows in `error`.
bool promoCommand(const std::vector<std::string>& w, GameApp& app, std::string& error) {
    if (w[0] == "network-change") {
        app.networkChanges().reportChange();
        return true;
    }
    if (w[0] != "package-removed") return false;
    if (w.size() != 2) {
        error = "usage: package-removed NAME";
        return true;
    }
    auto ext = std::dynamic_pointer_cast<platform::PromoExtensionStandIn>(
        app.extensions().opened(platform::PromoExtensionStandIn::kId));
    if (!ext) {
        error = "the device extension is not open";
        return true;
    }
    ext->reportPackageRemoved(w[1]);
    return true;
}

}  // namespace lullen::game
