#pragma once
// One icon of the promotion banner: its game's picture, and a tap that opens the game's store page.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Sprite.h"
#include "game/orbicast/CampaignSet.h"
#include "game/orbicast/LoadThumb.h"

namespace lullen::game {

/// A banner icon.
class Frame1 : public engine::Sprite {
public:
    /// What a tap on the icon reports: the values as they were when the icon was made.
    struct Click {
        std::string game_id, campaign_id, deviceId, market_url;
        std::int64_t masterId = 0;
    };

    /// Starts loading the game's icon at size × size; `arrived` runs when the picture is in place.
    Frame1(const CampaignGame& game, double size, const std::string& deviceId, std::int64_t masterId,
           platform::HttpClient& http, const std::string& iconAddress, std::function<void(Frame1&)> arrived,
           std::function<void(const Click&)> released);

    /// Adds the parts and starts the load (once the icon is held by a shared pointer).
    void start();
    const std::string& game_id() const { return click_.game_id; }
    const std::string& campaign_id() const { return click_.campaign_id; }
    /// Resizes the icon (its picture, when present, and its hit area).
    void setSize(double size);
    double size() const { return size_; }
    bool hasPicture() const { return holder_->numChildren() > 0; }

private:
    Click click_;
    double size_;
    std::shared_ptr<engine::Sprite> holder_;
    std::shared_ptr<engine::DisplayObject> hit_;
    LoadThumb loader_;
    std::string iconAddress_;
    std::function<void(Frame1&)> arrived_;
    std::function<void(const Click&)> released_;
};

/// A banner background: a hidden rectangle that gives its size, and the picture.
class Background : public engine::Sprite {
public:
    /// "horizontal" (780 × 300, the answer's image_h) or "vertical" (300 × 780, image_v).
    Background(bool horizontal, const std::string& address, platform::HttpClient& http);
    /// Adds the parts and starts the load (once the background is held by a shared pointer).
    void start();
    bool horizontal() const { return horizontal_; }

private:
    bool horizontal_;
    std::shared_ptr<engine::Sprite> holder_;
    LoadThumb loader_;
    std::string address_;
};

}  // namespace lullen::game
