// The "pic" element: one built-in bitmap at the element's origin, sized and tinted by scripts.
#pragma once

#include <memory>

#include "engine/display/Shape.h"
#include "game/privacy/ConsentValue.h"
#include "game/privacy/elements/OrbEf.h"

namespace lullen::game {

/// A built-in bitmap.
class OrbPicture : public OrbEf {
public:
    using OrbEf::OrbEf;
    ScriptObjectKind kind() const override { return ScriptObjectKind::Picture; }
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;
    /// Drops the bitmap, then stops listening.
    void dispose() override;

    /// Shows the named bitmap (nothing for a name outside the set), then applies the kept size.
    void setDefPic(std::string_view name);
    /// Keeps and applies the shown width or height.
    void setPicWidth(double w);
    void setPicHeight(double h);
    /// The shown bitmap's size (the kept value while none is shown).
    double picWidth() const;
    double picHeight() const;
    /// The bitmap shape, or null.
    engine::Shape* bitmap() const { return bmp_.get(); }

private:
    std::shared_ptr<engine::Shape> bmp_;
    double keptW_ = 0, keptH_ = 0;
};

/// Tints `o` with a colour text ("#RRGGBB", "0xRRGGBB" or decimal): its red, green and blue multipliers
/// become the colour's channels as fractions; alpha and offsets stay.
void applyTint(engine::DisplayObject& o, std::string_view colour);

/// Hands the script properties of an element that shows one built-in drawing (the "pic" and "vec"
/// elements) to its operations: "defPic", "color", "width", "height" and "scale". Returns false for any
/// other property, which the element passes on to `OrbEf`.
template <class Element>
bool setDrawingProperty(Element& e, std::string_view p, const ConsentValue& v) {
    if (p == "defPic") {
        e.setDefPic(toText(v));
    } else if (p == "color") {
        applyTint(e, toText(v));
    } else if (p == "width") {
        e.setPicWidth(toNumber(v));
    } else if (p == "height") {
        e.setPicHeight(toNumber(v));
    } else if (p == "scale") {
        e.setScaleX(toNumber(v));
        e.setScaleY(toNumber(v));
    } else {
        return false;
    }
    return true;
}

}  // namespace lullen::game
