/*
 * Keeps the more-games entries and gets an icon for each, from disk when possible and from the
 * network otherwise. entries_ holds the data by key, viewList_ the display order, and queue_ the
 * keys still waiting for an icon. Cached entries are loaded in the constructor and service lists
 * are merged in later; both try the disk or call enqueue. The frame tick counts queued entries
 * down and starts downloads, and a finished one updates memory, the window and the cache.
 */
#include "game/orbicast/MoreGamesApp.h"

#include <algorithm>

#include "engine/core/EventDispatcher.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "game/orbicast/CampaignSet.h"
#include "platform/images/Image.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace lullen::game {

namespace {
// Both steps count calls of tick, which runs per frame, so the delays follow the frame rate.
constexpr int kQueueStepTicks = 15;
constexpr int kRetryStepTicks = 30;
}  // namespace

// cache_ is built from client_.folders, so client_ has to stay declared before cache_ in the
// class.
MoreGamesApp::MoreGamesApp(const std::string& orbicastID, std::function<void(const GameInfo&)> sendClickFun,
                           Client client)
    : orbicastID_(orbicastID),
      sendClick_(std::move(sendClickFun)),
      client_(std::move(client)),
      cache_(client_.folders, orbicastID) {
    View::Source src;
    src.count = [this] { return static_cast<int>(viewList_.size()); };
    src.entryAt = [this](int i) { return getGameInfo(i); };
    src.tapped = [this](const GameInfo& g) { sendClick_(g); };
    src.closePressed = [this] { hide(); };
    view_ = std::make_unique<View>(client_.runtime, std::move(src));
    // The view has to exist by now, because loading the cache asks it to redraw.
    loadCache();
    client_.runtime.timers().everyFrame([this] { tick(); }, scope_, [this] { return !queue_.empty(); });
}

// The tick and the download handlers capture `this`, so they are cancelled before the members go.
MoreGamesApp::~MoreGamesApp() { scope_.cancelAll(); }

void MoreGamesApp::loadCache() {
    auto keys = cache_.readList();
    if (keys.empty()) return;
    for (const auto& key : keys) {
        // A key that stands twice in the list file is shown once.
        if (entries_.count(key)) continue;
        auto entry = cache_.readRecord(key);
        if (!entry) continue;
        auto& stored = entries_.emplace(key, std::move(*entry)).first->second;
        if (stored.icon_loaded)
            loadIconFromDisk(stored);
        else
            enqueue(stored);
        viewList_.push_back(key);
    }
    client_.setMoreGamesEnable(!viewList_.empty());
    view_->redraw();
}

void MoreGamesApp::newGamesListFromServer(const nlohmann::json& list) {
    if (!list.is_object() || !list.contains("games") || !list["games"].is_array()) return;
    bool changed = false;
    std::vector<std::string> keys;
    for (GameInfo& made : listedGames(list)) {
        // The key is taken before `made` is moved into the map, which would leave its fields
        // unusable.
        std::string key = made.key();
        keys.push_back(key);
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            // A new entry is first assumed to have its icon on disk, where another game may have
            // put it. If it is not there, loadIconFromDisk clears the flag and queues a download.
            made.icon_loaded = true;
            auto& stored = entries_.emplace(key, std::move(made)).first->second;
            loadIconFromDisk(stored);
            changed = true;
        } else if (isNewerStamp(made.icon_last_update, it->second.icon_last_update) ||
                   made.featured != it->second.featured) {
            // The whole entry is replaced, which also drops the old bitmap, and the cleared flag
            // is what lets enqueue accept it. A different title or priority alone does not lead
            // here.
            made.icon_loaded = false;
            it->second = std::move(made);
            enqueue(it->second);
            changed = true;
        }
    }
    // An entry the service no longer lists causes the list file to be rewritten without it; it
    // stays in entries_ and viewList_ for this run.
    for (const auto& [key, entry] : entries_)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) changed = true;
    if (changed) cache_.writeList(keys);
    // Known keys keep their place and new ones are appended, so rows do not move when a list
    // arrives.
    for (const auto& key : keys)
        if (std::find(viewList_.begin(), viewList_.end(), key) == viewList_.end()) viewList_.push_back(key);
    view_->redraw();
}

// The pointer leads into entries_. Adding entries does not invalidate it, but a later service list
// may overwrite what it points to.
const GameInfo* MoreGamesApp::getGameInfo(int index) const {
    if (index < 0 || index >= static_cast<int>(viewList_.size())) return nullptr;
    auto it = entries_.find(viewList_[index]);
    return it == entries_.end() ? nullptr : &it->second;
}

void MoreGamesApp::show(engine::DisplayObject& container) {
    auto* stage = container.stage();
    // A container that is not on a stage falls back to the runtime's own.
    if (!stage) stage = &client_.runtime.stage();
    // Icons released when the window last closed come back from the disk cache.
    for (const auto& key : viewList_)
        if (auto it = entries_.find(key); it != entries_.end() && it->second.icon_loaded && !it->second.icon_bmp)
            loadIconFromDisk(it->second);
    view_->open(*stage);
}

bool MoreGamesApp::hide() {
    if (!view_->isOpen()) return false;
    client_.dispatcher.dispatch("moreAppsDismissed");
    view_->close();
    releaseIcons();
    return true;
}

void MoreGamesApp::releaseIcons() {
    // Only the bitmap is released. icon_loaded stays true, and that combination is how show()
    // recognises the icons to read back.
    for (auto& [key, entry] : entries_) entry.icon_bmp.reset();
    view_->forgetIcons();
    view_->redraw();
}

void MoreGamesApp::loadIconFromDisk(GameInfo& entry) {
    auto bytes = cache_.readIcon(entry);
    // The cache is shared with the publisher's other games: its pictures are held to a server's bounds too.
    auto picture = bytes ? platform::decodeServerPicture(*bytes, kKeptIconSide)
                         : platform::Outcome<platform::Image>::failure("no icon");
    if (!picture.ok()) {
        // The flag must be cleared before enqueue, which ignores entries marked as loaded.
        entry.icon_loaded = false;
        enqueue(entry);
        return;
    }
    entry.icon_bmp = std::make_shared<platform::Image>(std::move(*picture.value));
    view_->redraw();
}

void MoreGamesApp::enqueue(GameInfo& entry) {
    std::string key = entry.key();
    if (entry.icon_loaded || std::find(queue_.begin(), queue_.end(), key) != queue_.end()) return;
    queue_.push_back(key);
    // The size already includes this key, so the first entry waits 30 ticks and the second 45,
    // which spreads the downloads out.
    entry.icon_load_timer = static_cast<int>(1 + queue_.size()) * kQueueStepTicks;
}

void MoreGamesApp::tick() {
    // Going backwards keeps the remaining indices valid when a key is erased. startDownload can
    // shorten the queue as well, hence the bounds test inside.
    for (int i = static_cast<int>(queue_.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(queue_.size())) continue;
        auto it = entries_.find(queue_[i]);
        if (it == entries_.end() || it->second.icon_loaded) {
            queue_.erase(queue_.begin() + i);
            continue;
        }
        GameInfo& entry = it->second;
        if (--entry.icon_load_timer > 0) continue;
        ++entry.icon_load_try;
        // The entry stays queued while its download runs, so this countdown is both the retry
        // delay and the time the attempt gets: 30 ticks after the first try, 60 after the second,
        // 90 after the third.
        entry.icon_load_timer = entry.icon_load_try * kRetryStepTicks;
        startDownload(entry);
    }
}

void MoreGamesApp::startDownload(GameInfo& entry) {
    std::string key = entry.key();
    if (client_.httpsOnly && entry.icon_url.rfind("https://", 0) != 0) {
        // An answer that came over https names no picture that anyone on the way could replace.
        platform::log("ORBICAST", "not fetching the icon of " + key + ": its address is not https");
        // Leaving the queue ends the retries for this icon; a countdown would only meet the same
        // address again.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
        return;
    }
    // An attempt still running when its countdown ends is closed, so there is one request per key.
    if (auto old = loads_.find(key); old != loads_.end()) old->second.close();
    ++downloadsStarted_;
    loads_[key] = client_.http.get(
        entry.icon_url,
        [this, key](const platform::HttpResult& r) {
            loads_.erase(key);
            if (!r.ok) return;  // retried when the countdown runs out again
            std::vector<std::uint8_t> bytes(r.body.begin(), r.body.end());
            auto picture = platform::decodeServerPicture(bytes, kKeptIconSide);
            if (!picture.ok()) {
                // A picture the game cannot use is not fetched again this run: only failed downloads are.
                platform::log("ORBICAST", "the icon of " + key + " is not used: " + picture.error);
                queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
                return;
            }
            downloaded(key, std::make_shared<platform::Image>(std::move(*picture.value)));
        },
        scope_);
}

void MoreGamesApp::downloaded(const std::string& key, std::shared_ptr<platform::Image> picture) {
    queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
    auto it = entries_.find(key);
    // The entry may have received its icon in the meantime; the first one is kept.
    if (it == entries_.end() || it->second.icon_loaded) return;
    GameInfo& entry = it->second;
    entry.icon_loaded = true;
    cache_.writeRecord(entry);
    entry.icon_bmp = picture;
    view_->redraw();
    // The cache gets the decoded, size-limited picture encoded again, not the bytes the server
    // sent. If encoding fails, the icon still shows in this run, and a later run that finds no
    // icon file queues a download.
    auto png = platform::encodePng(*picture);
    if (png.ok()) cache_.writeIcon(entry, *png.value);
}

}  // namespace lullen::game
