#include "game/Lullen/Zoom.h"

#include "engine/display/DisplayObjectContainer.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

ZoomValues pcenterOn2(const DisplayObject& picture, std::optional<Point> point, double scale, double viewWidth,
                      double viewHeight) {
    Rect own = picture.getBounds(&picture);  // the untransformed size
    if (!point) return {0, 0, own.width, own.height};
    return {viewWidth / 2 - point->x * scale, viewHeight / 2 - point->y * scale, own.width * scale, own.height * scale};
}

void Zoom::setUp(std::shared_ptr<DisplayObject> picture, std::shared_ptr<DisplayObject> hotspot,
                 std::shared_ptr<DisplayObject> backButton, std::shared_ptr<DisplayObject> shield) {
    picture_ = picture;
    hotspot_ = hotspot;
    back_ = backButton;
    shield_ = shield;
    if (picture) {
        baseScaleX_ = picture->scaleX();
        baseScaleY_ = picture->scaleY();
    }
    if (backButton) backButton->setVisible(false);
}

void Zoom::phitfun() {
    auto pic = picture_.lock();
    auto hot = hotspot_.lock();
    if (!pic || !hot) return;
    if (auto b = back_.lock()) b->setVisible(false);
    if (auto s = shield_.lock()) s->setVisible(true);
    ZoomValues z = pcenterOn2(*pic, Point{hot->x(), hot->y()}, scale_);
    scene_.tweenTo(
        pic, 1.0,
        {{TweenProp::X, z.x}, {TweenProp::Y, z.y}, {TweenProp::Width, z.width}, {TweenProp::Height, z.height}});
    hot->setVisible(false);
    pending_ = scene_.after(1000, [this] {
        if (auto s = shield_.lock()) s->setVisible(false);
        if (auto b = back_.lock()) b->setVisible(true);
    });
}

void Zoom::pbackfun() {
    pending_.cancel();
    auto pic = picture_.lock();
    if (!pic) return;
    if (auto b = back_.lock()) b->setVisible(false);
    scene_.tweenTo(
        pic, 0.5,
        {{TweenProp::X, 0}, {TweenProp::Y, 0}, {TweenProp::ScaleX, baseScaleX_}, {TweenProp::ScaleY, baseScaleY_}},
        [this] {
            if (auto s = shield_.lock()) s->setVisible(false);
            if (auto h = hotspot_.lock()) h->setVisible(true);
        });
}

}  // namespace lullen::game
