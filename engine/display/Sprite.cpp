/*
 * Passes drag requests to the stage the sprite is on; off stage, both calls do nothing.
 */
#include "engine/display/Sprite.h"

#include "engine/display/Stage.h"

namespace lullen::engine {

void Sprite::startDrag(bool lockCenter) {
    if (auto* s = stage()) s->beginDrag(std::static_pointer_cast<Sprite>(shared_from_this()), lockCenter);
}

void Sprite::stopDrag() {
    if (auto* s = stage()) s->endDrag(this);
}

}  // namespace lullen::engine
