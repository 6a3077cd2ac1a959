/*
 * Keeps one object under the pointer through a stage listener, whose handle also tells whether
 * following is on.
 */
#include "game/Lullen/PointerFollow.h"

#include "engine/runtime/Runtime.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

void PointerFollow::start() {
    if (listening_.active()) return;
    listening_ = scene_.onStage(events::MouseMove, [this](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        moved(m.stageX, m.stageY);
    });
}

void PointerFollow::moved(double stageX, double stageY) {
    auto o = scene_.part<DisplayObject>(path_);
    if (!o) return;
    Point at{stageX, stageY};
    // Positions count in the parent's space; an object without a parent takes the stage point
    // unchanged.
    if (auto* p = o->parent()) at = p->globalToLocal(at);
    o->setPosition(at.x, at.y);
}

}  // namespace lullen::game
