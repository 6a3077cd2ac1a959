#pragma once
// The more-games window's list: the entries by key, their display order, the disk cache, and the icon
// downloads with their staggered countdowns and retries. The View draws it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scope.h"
#include "game/orbicast/GameInfo.h"
#include "game/orbicast/MoreGamesCache.h"
#include "game/orbicast/View.h"
#include "platform/net/HttpRequest.h"

namespace lullen::engine {
class DisplayObject;
class EventDispatcher;
class Runtime;
}  // namespace lullen::engine
namespace lullen::platform {
class HttpClient;
}

namespace lullen::game {

/// The list behind the more-games window.
class MoreGamesApp {
public:
    /// What the window is given by the promotion client.
    struct Client {
        engine::Runtime& runtime;
        platform::HttpClient& http;
        platform::Folders folders;
        engine::EventDispatcher& dispatcher;           ///< receives "moreAppsDismissed"
        std::function<void(bool)> setMoreGamesEnable;  ///< the client's flag
        bool httpsOnly = false;  ///< the service is reached over https: icons are fetched over https only
    };

    /// The largest side an icon keeps in memory and in the cache: a row shows it at about 100 units.
    static constexpr int kKeptIconSide = 256;

    /// Creates the View, chooses the cache folder, loads the cached list and starts the download ticks.
    MoreGamesApp(const std::string& orbicastID, std::function<void(const GameInfo&)> sendClickFun, Client client);
    ~MoreGamesApp();

    /// Takes a more-games list from the service (members `total` and `games`).
    void newGamesListFromServer(const nlohmann::json& list);
    /// The entry at a position of the view list, or null.
    const GameInfo* getGameInfo(int index) const;
    /// Opens the window on the stage of `container`.
    void show(engine::DisplayObject& container);
    /// Closes the window; returns whether it was open (and then sends "moreAppsDismissed" first).
    bool hide();

    bool isOpen() const { return view_->isOpen(); }
    View& view() { return *view_; }
    const MoreGamesCache& cache() const { return cache_; }
    /// Keys of the view list, in display order.
    const std::vector<std::string>& viewList() const { return viewList_; }
    /// Entries waiting for an icon download.
    std::size_t queued() const { return queue_.size(); }
    /// Icon downloads started this run.
    int downloadsStarted() const { return downloadsStarted_; }

private:
    void loadCache();
    void loadIconFromDisk(GameInfo& entry);
    void releaseIcons();
    void enqueue(GameInfo& entry);
    void tick();
    void startDownload(GameInfo& entry);
    void downloaded(const std::string& key, std::shared_ptr<platform::Image> picture);

    std::string orbicastID_;
    std::function<void(const GameInfo&)> sendClick_;
    Client client_;
    MoreGamesCache cache_;
    std::map<std::string, GameInfo> entries_;
    std::vector<std::string> viewList_;
    std::vector<std::string> queue_;
    std::map<std::string, platform::HttpRequest> loads_;
    int downloadsStarted_ = 0;
    engine::Scope scope_;  ///< the download ticks and the downloads
    std::unique_ptr<View> view_;
};

}  // namespace lullen::game
