/*
 * Gives a popup's container its script properties, through the shared display-property helpers,
 * and its teardown, which detaches the children before the sprite itself ends.
 */
#include "game/privacy/elements/OrbPopup.h"

#include "game/privacy/elements/DisplayProperties.h"

namespace lullen::game {

std::optional<ConsentValue> OrbPopup::get(std::string_view p) { return readDisplayProperty(*this, p); }

bool OrbPopup::set(std::string_view p, const ConsentValue& v) { return writeDisplayProperty(*this, p, v); }

void OrbPopup::dispose() {
    // Keeps the removed children alive until the sprite's own dispose has returned.
    std::vector<engine::DisplayObject::Ptr> gone;
    removeAllInto(gone);
    engine::Sprite::dispose();
}

void OrbPopup::removeAllInto(std::vector<engine::DisplayObject::Ptr>& out) {
    for (int i = numChildren() - 1; i >= 0; --i)
        if (auto c = removeChildAt(i)) out.push_back(std::move(c));
}

}  // namespace lullen::game
