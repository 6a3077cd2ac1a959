/*
 * Finds named children of a clip by type and reads or fills their texts, passing absence on as
 * null, which showGateText accepts.
 */
#include "game/privacy/elements/GateParts.h"

namespace lullen::game {

// The cast gives null for a missing child and for one of another type. The caller doesn't own the
// result.
engine::MovieClip* gatePart(engine::MovieClip& clip, std::string_view name) {
    return dynamic_cast<engine::MovieClip*>(clip.getChildByName(std::string(name)).get());
}

engine::TextField* gateText(engine::DisplayObjectContainer& clip, std::string_view name) {
    return dynamic_cast<engine::TextField*>(clip.getChildByName(std::string(name)).get());
}

void showGateText(engine::TextField* field, const std::string& text, std::optional<std::uint32_t> colour) {
    if (!field) return;
    field->setText(text);
    if (colour) {
        engine::TextFormat f;
        f.color = *colour;
        field->setTextFormat(f);
    }
}

std::string gateCaption(engine::MovieClip& button) {
    auto* t = gateText(button, "txt");
    return t ? t->text() : std::string();
}

}  // namespace lullen::game
