/*
 * Shows one built-in vector shape in a script element and remembers the size the script asked for.
 * A size set before any shape exists, or before the shape is swapped, is therefore applied to the
 * next shape.
 */
#include "game/privacy/elements/OrbVector.h"

#include "game/privacy/elements/OrbPicBase.h"
#include "game/privacy/elements/OrbPicture.h"

namespace lullen::game {

void OrbVector::setDefPic(std::string_view name) {
    if (shape_) removeChild(shape_.get());
    shape_ = OrbPicBase::INS(library_).getVec(name);
    // Index 0 puts the shape beneath the element's other children.
    if (shape_) addChildAt(shape_, 0);
    applySize();
}

void OrbVector::applySize() {
    if (!shape_) return;
    // Zero means that no size is kept, and the shape stays at its own.
    if (keptW_ != 0) shape_->setWidth(keptW_);
    if (keptH_ != 0) shape_->setHeight(keptH_);
}

std::optional<ConsentValue> OrbVector::get(std::string_view p) {
    if (p == "width" || p == "height") {
        if (!shape_) return std::nullopt;
        return p == "width" ? shape_->width() : shape_->height();
    }
    return OrbEf::get(p);
}

bool OrbVector::set(std::string_view p, const ConsentValue& v) {
    if (p == "defPic")
        setDefPic(toText(v));
    else if (p == "color")
        applyTint(*this, toText(v));
    else if (p == "width" || p == "height") {
        (p == "width" ? keptW_ : keptH_) = toNumber(v);
        // Only the side just set is applied; the other may still be unset.
        if (shape_) (p == "width") ? shape_->setWidth(keptW_) : shape_->setHeight(keptH_);
    } else if (p == "scale") {
        setScaleX(toNumber(v));
        setScaleY(toNumber(v));
    } else {
        return OrbEf::set(p, v);
    }
    return true;
}

void OrbVector::dispose() {
    if (shape_) removeChild(shape_.get());
    shape_.reset();
    OrbEf::dispose();
}

}  // namespace lullen::game
