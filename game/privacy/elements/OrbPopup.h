// The popup container: holds the elements of the open popup ("this" in scripts).
#pragma once

#include <vector>

#include "engine/display/Sprite.h"
#include "game/privacy/ScriptHost.h"

namespace lullen::game {

/// The container of one popup's elements.
class OrbPopup : public engine::Sprite, public IPopupElement {
public:
    ScriptObjectKind kind() const override { return ScriptObjectKind::Container; }
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;
    IScriptNode* child(std::string_view) override { return nullptr; }
    bool gotoFrame(const ConsentValue&, bool) override { return true; }  // one frame: nothing to move to
    /// Removes all children, from the topmost down, then ends the container as every display object ends.
    void dispose() override;
    /// Removes all children, from the topmost down, and hands them to `out` (kept alive by the caller).
    void removeAllInto(std::vector<engine::DisplayObject::Ptr>& out);
};

}  // namespace lullen::game
