/*
 * Sets the next level at once; the host is looked up again after the delay, when it may be gone.
 */
#include "game/Lullen/HandOver.h"

#include "game/Lullen/Scene.h"

namespace lullen::game {

void handOver(Scene& scene, int next, double delayMs) {
    auto* h = scene.host();
    if (!h) return;
    h->setLev(next);
    scene.after(delayMs, [&scene] {
        if (auto* hh = scene.host()) hh->removefun();
    });
}

}  // namespace lullen::game
