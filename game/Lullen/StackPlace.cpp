/*
 * Saves and restores a child's index in its parent.
 */
#include "game/Lullen/StackPlace.h"

#include <algorithm>

#include "engine/display/DisplayObjectContainer.h"

namespace lullen::game {

void StackPlace::save(const engine::DisplayObject& o) {
    auto* p = o.parent();
    index_ = p ? p->getChildIndex(&o) : -1;
}

void StackPlace::restore(engine::DisplayObject& o) const {
    auto* p = o.parent();
    if (!p || index_ < 0) return;
    // The parent may have fewer children by now: index 5 among 4 becomes 3.
    p->setChildIndex(&o, std::min(index_, p->numChildren() - 1));
}

}  // namespace lullen::game
