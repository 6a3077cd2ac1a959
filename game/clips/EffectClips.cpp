/*
 * Two clips run by scripts. The star burst rests on frame 1 and tells the host when frame 30 is
 * reached; the scroller slides a strip between two positions, each finished slide arming the
 * button for the way back.
 */
#include "game/clips/EffectClips.h"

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
    });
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
