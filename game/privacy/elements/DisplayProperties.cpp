/*
 * Maps property names to a display object's getters and setters, and frame values to clip jumps,
 * so that script objects such as ClipScriptNode can forward to one implementation. Reading and
 * writing accept the same eight names.
 */
#include "game/privacy/elements/DisplayProperties.h"

#include <cmath>

namespace lullen::game {

std::optional<ConsentValue> readDisplayProperty(const engine::DisplayObject& o, std::string_view p) {
    if (p == "x") return o.x();
    if (p == "y") return o.y();
    if (p == "scaleX") return o.scaleX();
    if (p == "scaleY") return o.scaleY();
    if (p == "alpha") return o.alpha();
    if (p == "visible") return o.visible();
    if (p == "width") return o.width();
    if (p == "height") return o.height();
    return std::nullopt;
}

bool writeDisplayProperty(engine::DisplayObject& o, std::string_view p, const ConsentValue& v) {
    const double n = toNumber(v);
    // A value that is no number leaves a numeric property as it was, like a failed conversion would.
    const bool finite = std::isfinite(n);
    // True means that the name is known, not that anything changed: an "x" whose value converts to
    // NaN keeps its position and still counts as written, so the command list goes on.
    if (p == "x") {
        if (finite) o.setX(n);
        return true;
    }
    if (p == "y") {
        if (finite) o.setY(n);
        return true;
    }
    if (p == "scaleX") {
        if (finite) o.setScaleX(n);
        return true;
    }
    if (p == "scaleY") {
        if (finite) o.setScaleY(n);
        return true;
    }
    if (p == "alpha") {
        if (finite) o.setAlpha(n);
        return true;
    }
    // Uses the boolean conversion, so the finite check plays no part.
    if (p == "visible") {
        o.setVisible(toBoolean(v));
        return true;
    }
    if (p == "width") {
        if (finite) o.setWidth(n);
        return true;
    }
    if (p == "height") {
        if (finite) o.setHeight(n);
        return true;
    }
    return false;
}

// A text is taken as a label even if it reads "5". Other values must convert to a finite number,
// or the clip stays put.
bool gotoClipFrame(engine::MovieClip& clip, const ConsentValue& frame, bool play) {
    if (const auto* label = std::get_if<std::string>(&frame)) {
        play ? clip.gotoAndPlay(*label) : clip.gotoAndStop(*label);
        return true;
    }
    const double n = toNumber(frame);
    if (!std::isfinite(n)) return false;
    const int f = numberToInteger(n);
    play ? clip.gotoAndPlay(f) : clip.gotoAndStop(f);
    return true;
}

}  // namespace lullen::game
