/*
 * Fetches a picture, decodes it to a bounded size and puts it into a display container as a named
 * shape. The target size is fixed when the load starts, and the answer handler carries its own
 * copies of everything it needs. A failed request or decode is logged and leaves the holder's
 * present children alone.
 */
#include "game/orbicast/LoadThumb.h"

#include <cstdio>

#include "engine/display/Shape.h"
#include "game/ads/PictureDrawing.h"
#include "platform/images/Image.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace lullen::game {

namespace {
constexpr int kKeptPictureSide = 1024;
}  // namespace

void LoadThumb::load(const std::string& address, std::weak_ptr<engine::DisplayObjectContainer> holder, bool background,
                     bool horizontal, double size, std::function<void()> arrived) {
    // One object handles one load at a time: dropping the earlier request keeps its late answer
    // from replacing the newer picture.
    request_.close();
    double w = background ? (horizontal ? 780 : 300) : size;
    double h = background ? (horizontal ? 300 : 780) : size;
    request_ = http_.get(
        address,
        [holder, w, h, arrived](const platform::HttpResult& r) {
            if (!r.ok) {
                platform::logPrintf("Error: %s\n", r.describe().c_str());
                return;
            }
            std::vector<std::uint8_t> bytes(r.body.begin(), r.body.end());
            // A background is shown at 780 x 300 and an icon at 140: more than twice that is never needed.
            auto picture = platform::decodeServerPicture(bytes, kKeptPictureSide);
            if (!picture.ok()) {
                platform::logPrintf("Error: %s\n", picture.error.c_str());
                return;
            }
            auto image = std::make_shared<platform::Image>(std::move(*picture.value));
            // The weak reference lets the holder be destroyed during the load; the picture is then
            // not placed.
            if (auto target = holder.lock()) {
                // Clearing the holder first makes a repeated load replace the picture instead of
                // stacking a second one on it.
                target->removeChildren();
                auto pic =
                    std::make_shared<engine::Shape>(std::make_shared<PictureDrawing>(*image, engine::Rect{0, 0, w, h}));
                pic->setName("picture");
                target->addChild(pic);
            }
            if (arrived) arrived();
        },
        scope_);
}

}  // namespace lullen::game
