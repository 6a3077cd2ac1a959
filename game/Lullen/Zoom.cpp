/*
 * Zooms a picture in on a hotspot and back out by tweening its position and scale together. The
 * set-up finds the parts, records the rest scale and wires the presses, so it has to come before
 * the other calls. A press on the hotspot zooms in and later brings the back button, whose press
 * returns the picture to 0, 0 and its rest scale. The parts are held weakly, and without the
 * picture a zoom does nothing.
 */
#include "game/Lullen/Zoom.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Sprite.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr double kBackButtonMs = 1000;  // the back button comes once the 1 s zoom has landed
}  // namespace

// Places the picture so that the scaled point falls on the middle of the view. With a view 800
// wide, a point at x 300 and scale 2, x becomes 400 - 600 = -200, and the point then shows at -200
// + 600 = 400. Without a point the result is the picture's own size at 0, 0.
ZoomValues pcenterOn2(const DisplayObject& picture, std::optional<Point> point, double scale, double viewWidth,
                      double viewHeight) {
    Rect own = picture.getBounds(&picture);  // the untransformed size
    if (!point) return {0, 0, own.width, own.height};
    return {viewWidth / 2 - point->x * scale, viewHeight / 2 - point->y * scale, own.width * scale, own.height * scale};
}

void Zoom::setUp(const std::string& picture, const std::string& hotspot, const std::string& backButton,
                 const std::string& shield) {
    auto pic = scene_.part<DisplayObject>(picture);
    auto hot = scene_.part<DisplayObject>(hotspot);
    auto back = scene_.part<DisplayObject>(backButton);
    picture_ = pic;
    hotspot_ = hot;
    back_ = back;
    shield_ = scene_.part<DisplayObject>(shield);
    if (pic) {
        // Taken from the picture as it stands, so the set-up belongs at a time when the picture is
        // at rest: this is the scale every zoom back returns to.
        baseScaleX_ = pic->scaleX();
        baseScaleY_ = pic->scaleY();
    }
    if (back) back->setVisible(false);
    for (auto& o : {hot, back})
        if (auto s = std::dynamic_pointer_cast<Sprite>(o)) s->setButtonMode(true);
    hotspotPress_.cancel();
    backPress_.cancel();
    hotspotPress_ = scene_.onPressOn(hotspot, [this] { phitfun(); });
    backPress_ = scene_.onPressOn(backButton, [this] { pbackfun(); });
}

void Zoom::zoomTo(const ZoomValues& z, double seconds, std::function<void()> done) {
    auto pic = picture_.lock();
    if (!pic) return;
    // The values give the zoomed size; the tween reaches it through the scale, which the zoom back
    // tweens too, so that one replaces the other.
    Rect own = pic->getBounds(pic.get());
    // A picture 400 wide with a wanted width of 800 gets scale 2. An empty picture gets 1, which
    // avoids a division by zero.
    double sx = own.width > 0 ? z.width / own.width : 1;
    double sy = own.height > 0 ? z.height / own.height : 1;
    scene_.tweenTo(pic, seconds,
                   {{TweenProp::X, z.x}, {TweenProp::Y, z.y}, {TweenProp::ScaleX, sx}, {TweenProp::ScaleY, sy}},
                   std::move(done));
}

void Zoom::phitfun() {
    auto pic = picture_.lock();
    auto hot = hotspot_.lock();
    if (!pic || !hot) return;
    if (auto b = back_.lock()) b->setVisible(false);
    if (auto s = shield_.lock()) s->setVisible(true);
    zoomTo(pcenterOn2(*pic, Point{hot->x(), hot->y()}, scale_), 1.0, nullptr);
    hot->setVisible(false);
    // The handle is kept so that a press on the back button can cancel the timer.
    pending_ = scene_.after(kBackButtonMs, [this] {
        if (auto s = shield_.lock()) s->setVisible(false);
        if (auto b = back_.lock()) b->setVisible(true);
    });
}

// Uses no shield, timer or back button, so the way out of this zoom is a call to `zoomBack`.
void Zoom::zoomOnHotspot(double scale) {
    auto pic = picture_.lock();
    auto hot = hotspot_.lock();
    if (!pic || !hot) return;
    zoomTo(pcenterOn2(*pic, Point{hot->x(), hot->y()}, scale), 1.0, nullptr);
    hot->setVisible(false);
}

void Zoom::pbackfun() {
    pending_.cancel();
    zoomBack();
}

// When the picture is gone nothing is tweened and `done` is not called.
void Zoom::zoomBack(std::function<void()> done, bool showHotspot) {
    auto pic = picture_.lock();
    if (!pic) return;
    if (auto b = back_.lock()) b->setVisible(false);
    scene_.tweenTo(
        pic, 0.5,
        {{TweenProp::X, 0}, {TweenProp::Y, 0}, {TweenProp::ScaleX, baseScaleX_}, {TweenProp::ScaleY, baseScaleY_}},
        [this, showHotspot, done = std::move(done)] {
            if (auto s = shield_.lock()) s->setVisible(false);
            if (showHotspot)
                if (auto h = hotspot_.lock()) h->setVisible(true);
            // Runs last, when the shield is down and the hotspot is back if it was asked for.
            if (done) done();
        });
}

}  // namespace lullen::game
