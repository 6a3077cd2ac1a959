#pragma once
// The promotion client (class-level state). This build does not talk to the promotion service yet:
// it has no more-games list, so the more-games window never opens.
#include <string>

#include "engine/core/EventDispatcher.h"

namespace lullen::engine {
class DisplayObject;
}

namespace lullen::game {

/// The class-level promotion client.
class OrbiCast {
public:
    static constexpr const char* MORE_APPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MORE_APPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";

    /// The dispatcher of the client's events.
    static engine::EventDispatcher& DISPACHER();
    /// Gives the client the game key.
    static void init(const std::string& key);
    /// Starts the client (only the first call has an effect).
    static void initByEvent();
    /// Opens the more-games window over `parent`, or does nothing while there is no list.
    static void showMoreGamesApp(engine::DisplayObject* parent);
    static bool started();
    static const std::string& key();
};

}  // namespace lullen::game
