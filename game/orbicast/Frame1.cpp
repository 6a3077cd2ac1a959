/*
 * Builds the banner's two kinds of sprite, each a rectangle with no fill plus a holder that
 * LoadThumb fills with a picture. The constructors only store values; start() adds the children
 * and begins the load, so it has to run before a picture can appear. A Frame1 also passes its
 * stored click values on when the mouse is released over it.
 */
#include "game/orbicast/Frame1.h"

#include "engine/display/Shape.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
std::shared_ptr<Shape> invisibleRect(double w, double h) {
    RectDrawing::Style style;
    style.fillAlpha = 0;
    return std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, w, h}, style));
}
}  // namespace

Frame1::Frame1(const CampaignGame& game, double size, const std::string& deviceId, std::int64_t masterId,
               platform::HttpClient& http, const std::string& iconAddress, std::function<void(Frame1&)> arrived,
               std::function<void(const Click&)> released)
    : size_(size),
      holder_(std::make_shared<Sprite>()),
      loader_(http),
      iconAddress_(iconAddress),
      arrived_(std::move(arrived)),
      released_(std::move(released)) {
    click_ = {game.game_id, game.campaign_id, deviceId, game.market_url, masterId};
    setName("icon_" + game.pair());
}

void Frame1::start() {
    double size = size_;
    setButtonMode(true);
    hit_ = invisibleRect(size, size);
    hit_->setName("hit");
    addChild(hit_);
    addChild(holder_);
    // The listener gets its own copies, so it reads no members when it runs.
    Click c = click_;
    auto released = released_;
    addEventListener(
        events::MouseUp, [c, released](Event&) { released(c); }, scope());
    // The raw pointer relies on loader_ being a member: its destructor cancels the load that would
    // call back.
    auto* self = this;
    auto arrived = arrived_;
    loader_.load(iconAddress_, holder_, false, false, size, [self, arrived] { arrived(*self); });
}

// Needs start() first, since hit_ is null until then. Scales are multiplied by the ratio of sizes:
// going from 192 to 96 halves them. A picture arriving later is drawn at the starting size inside
// the scaled holder, so it fits too.
void Frame1::setSize(double size) {
    if (size <= 0) return;
    double k = size / size_;
    holder_->setScaleX(holder_->scaleX() * k);
    holder_->setScaleY(holder_->scaleY() * k);
    hit_->setScaleX(hit_->scaleX() * k);
    hit_->setScaleY(hit_->scaleY() * k);
    size_ = size;
}

Background::Background(bool horizontal, const std::string& address, platform::HttpClient& http)
    : horizontal_(horizontal), holder_(std::make_shared<Sprite>()), loader_(http), address_(address) {
    setName(horizontal ? "background_h" : "background_v");
}

void Background::start() {
    double w = horizontal_ ? 780 : 300, h = horizontal_ ? 300 : 780;
    auto rect = invisibleRect(w, h);
    rect->setVisible(false);
    addChild(rect);
    addChild(holder_);
    loader_.load(address_, holder_, true, horizontal_);
}

}  // namespace lullen::game
