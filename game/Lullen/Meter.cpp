/*
 * Looks the clip up afresh on every call and keeps no pointer to it, so a missing clip turns a
 * step or reset into a no-op.
 */
#include "game/Lullen/Meter.h"

#include "game/Lullen/Scene.h"

namespace lullen::game {

void Meter::step(int frames) {
    auto m = scene_.part(path_);
    if (!m) return;
    m->setVisible(true);
    for (int i = 0; i < frames; ++i) m->nextFrame();
}

int Meter::frame() const {
    auto m = scene_.part(path_);
    return m ? m->currentFrame() : 1;
}

void Meter::hide() { scene_.show(path_, false); }

void Meter::reset() {
    if (auto m = scene_.part(path_)) {
        m->setVisible(false);
        m->gotoAndStop(1);
    }
}

}  // namespace lullen::game
