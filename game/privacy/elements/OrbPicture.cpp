/*
 * Puts one shared drawing at the bottom of a script-driven element and tints display objects
 * through their colour multipliers. The requested size is stored apart from the shape, so a script
 * may set a non-zero size before or after it picks the picture.
 */
#include "game/privacy/elements/OrbPicture.h"

#include "game/privacy/TintRule.h"
#include "game/privacy/elements/OrbPicBase.h"

namespace lullen::game {

void applyTint(engine::DisplayObject& o, std::string_view colour) {
    const TintMultipliers m = tintMultipliers(parseTintColour(colour));
    // The multipliers are overwritten, not combined, so a second tint replaces the first.
    engine::ColorTransform ct = o.colorTransform();
    ct.redMultiplier = m.red;
    ct.greenMultiplier = m.green;
    ct.blueMultiplier = m.blue;
    o.setColorTransform(ct);
}

void OrbPicture::setDefPic(std::string_view name) {
    if (bmp_) removeChild(bmp_.get());
    bmp_.reset();
    if (auto drawing = OrbPicBase::INS(library_).getPic(name)) {
        bmp_ = std::make_shared<engine::Shape>(drawing);
        addChildAt(bmp_, 0);
    }
    // Zero means that no size was requested and the drawing keeps its own; a kept width of 120 is
    // applied again to each later picture.
    if (keptW_ != 0) setPicWidth(keptW_);
    if (keptH_ != 0) setPicHeight(keptH_);
}

void OrbPicture::setPicWidth(double w) {
    keptW_ = w;
    if (bmp_) bmp_->setWidth(w);
}

void OrbPicture::setPicHeight(double h) {
    keptH_ = h;
    if (bmp_) bmp_->setHeight(h);
}

double OrbPicture::picWidth() const { return bmp_ ? bmp_->width() : keptW_; }
double OrbPicture::picHeight() const { return bmp_ ? bmp_->height() : keptH_; }

std::optional<ConsentValue> OrbPicture::get(std::string_view p) {
    if (p == "width") return picWidth();
    if (p == "height") return picHeight();
    return OrbEf::get(p);
}

bool OrbPicture::set(std::string_view p, const ConsentValue& v) {
    return setDrawingProperty(*this, p, v) || OrbEf::set(p, v);
}

void OrbPicture::dispose() {
    if (bmp_) removeChild(bmp_.get());
    bmp_.reset();
    OrbEf::dispose();
}

}  // namespace lullen::game
