/*
 * Swells an object by one tween and settles it by a second, started from the first one's callback.
 */
#include "game/Lullen/Pop.h"

#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

void pop(Scene& scene, const std::shared_ptr<DisplayObject>& o, double rest, double swell, double seconds) {
    if (!o) return;
    std::weak_ptr<DisplayObject> weak = o;
    // With the defaults: to scale 1.08 in 0.12 s, then back to 1 in 0.24 s.
    scene.tweenTo(o, seconds, {{TweenProp::ScaleX, rest * swell}, {TweenProp::ScaleY, rest * swell}},
                  [&scene, weak, rest, seconds] {
                      if (auto back = weak.lock())
                          scene.tweenTo(back, seconds * 2, {{TweenProp::ScaleX, rest}, {TweenProp::ScaleY, rest}});
                  });
}

}  // namespace lullen::game
