#pragma once
// The promotion client: registers the device and the game with the publisher's promotion service, keeps the
// more-games list and the banner's campaign sets, opens store pages and reports impressions and clicks.
// Everything is class-level: one client per run, used without an instance.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"

namespace lullen::engine {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace lullen::engine

namespace lullen::game {

struct GameContext;
class Frame1;
class MoreGamesApp;
class StorageInstalledGames;
struct OrbiCastState;

/// The class-level promotion client.
class OrbiCast {
public:
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";
    static constexpr const char* EXTERNAL_LOG = "externalLog";
    static constexpr const char* VERSION_LINE = "\t\t+++INIT [v1.13]";

    /// The dispatcher of the client's events.
    static engine::EventDispatcher& DISPACHER();
    /// Keeps the run's services and the start data; nothing else happens.
    static void init(GameContext& ctx, const std::string& key, int bannerVersion = 2, int bannerAlign = 0);
    /// Starts the client with the kept start data, once.
    static void initByEvent();
    /// The start: the more-games window, the authorization, the network, key and lifecycle subscriptions.
    static void initWithData(const std::string& key, int bannerVersion = 2, int bannerAlign = 0);
    /// Opens the more-games window over the stage of `container` when more games are enabled.
    static void showMoreGamesApp(engine::DisplayObject* container);

    /// Builds a banner of `type` ("horizontal" or "vertical") in `container` (after 100 ms, from the next
    /// campaign set) and asks for a new set.
    static void show(const std::string& type, double x, double y, double width, double height,
                     engine::DisplayObjectContainer* container, double container_x, double container_y,
                     double container_width, double container_height, double thumb_size = 0);
    /// Removes the banner and closes the more-games window; returns false.
    static bool hide();
    /// An icon's picture has arrived.
    static void iconLoadedUpdBanner(Frame1* icon);

    static bool moreGamesEnable();
    static void setMoreGamesEnable(bool on);
    /// The last debug message.
    static const std::string& testEventText();

    // What the client holds, for diagnostics, tests and scenarios.
    static bool started();
    static const std::string& key();
    static int authState();
    static int listState();
    static std::int64_t masterId();
    static const std::string& campaignList();
    static int bannerVersion();
    static int bannerAlign();
    /// The installed-games list as requests send it ("null" without a device id or a store).
    static std::string installedList();
    static MoreGamesApp* moreGames();
    /// The banner's base in its container, or null when no banner is built.
    static engine::DisplayObjectContainer* bannerBase();
    /// The game shown by the carousel (its campaign id, "_", game id), or empty.
    static std::string bannerGame();

private:
    friend class PromoBanner;
    static OrbiCastState& state();
    static void authorize();
    static void debug(const std::string& message);
    /// Opens a store address ("market:" becomes the https store page) through the run's opener, behind the
    /// grown-ups' check; `passed` runs once the address went out (the click's event and report). A pending
    /// check ends with `owner`.
    static void leaveForStore(const std::string& address, platform::Scope* owner, std::function<void()> passed);
    static void sendReport(const std::string& url);
    static std::string deviceIdText();
};

}  // namespace lullen::game
