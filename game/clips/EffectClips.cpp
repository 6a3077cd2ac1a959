#include "game/clips/EffectClips.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace lullen::game {

using namespace lullen::engine;

StarBurstClip::StarBurstClip() {
    addFrameScript(1, [this] { stop(); });
    stopThen(30, [this] {
        if (auto* h = host()) h->stopblastFun();
    });
}

PanelScrollerClip::PanelScrollerClip() {
    addFrameScript(1, [this] {
        if (auto b1 = child<DisplayObject>("bt1")) b1->setAlpha(0.5);
        arm("bt2", -360, "bt1");
        // With a view, only the strip's part inside it shows: buttons fade as they leave it and are
        // gone once half out.
        if (!child<DisplayObject>("view") || !runtime() || fitting_.active()) return;
        fitToView();
        fitting_ = runtime()->timers().everyFrame([this] { fitToView(); }, scope());
    });
}

namespace {
constexpr double kShownInside = 0.5;  // the share of a strip button inside the view that keeps it shown
}  // namespace

void PanelScrollerClip::fitToView() {
    auto view = child<DisplayObject>("view");
    auto strip = std::dynamic_pointer_cast<DisplayObjectContainer>(child<DisplayObject>("pann"));
    if (!view || !strip) return;
    const Rect v = view->getBounds(this);
    for (const auto& c : strip->children()) {
        const Rect b = c->getBounds(this);
        if (b.empty()) continue;
        const double inside = std::max(0.0, std::min(b.bottom(), v.bottom()) - std::max(b.y, v.y)) / b.height;
        // Less than half in view, a button is gone (a half-hidden one takes no presses at the edges).
        const bool shown = inside >= kShownInside;
        if (c->alpha() != inside) c->setAlpha(inside);
        if (c->visible() != shown) c->setVisible(shown);
    }
}

// Arms one button for one press. Starting with bt2 and -360, the press slides the strip to -360
// and then arms bt1 with 0; pressing that slides it back and arms bt2 with -360 again.
void PanelScrollerClip::arm(const std::string& name, double stripY, const std::string& other) {
    auto button = child<Sprite>(name);
    if (!button) return;
    button->setButtonMode(true);
    button->setAlpha(1);
    press_.cancel();
    press_ = button->addEventListener(
        events::MouseDown,
        [this, name, stripY, other](Event&) {
            // From here until the slide ends neither button listens, so a second press cannot
            // start a competing slide.
            press_.cancel();
            sound("click");
            auto b = child<Sprite>(name);
            b->setAlpha(0.5);
            b->setButtonMode(false);
            auto strip = child<DisplayObject>("pann");
            if (!strip || !runtime()) return;
            double back = stripY < 0 ? 0 : -360;
            runtime()->tweens().to(
                strip, 1.0, {{TweenProp::X, 0}, {TweenProp::Y, stripY}},
                [this, other, back, name] { arm(other, back, name); }, Ease::EaseOut, scope());
        },
        scope());
}

}  // namespace lullen::game
