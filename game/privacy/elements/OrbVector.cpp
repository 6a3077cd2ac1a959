/*
 * Shows one vector clip, created anew on each setDefPic call, beneath the element's other
 * children, and carries the requested size over to the next clip.
 */
#include "game/privacy/elements/OrbVector.h"

#include "game/privacy/elements/OrbPicBase.h"
#include "game/privacy/elements/OrbPicture.h"

namespace lullen::game {

void OrbVector::setDefPic(std::string_view name) {
    if (shape_) removeChild(shape_.get());
    shape_ = OrbPicBase::INS(library_).getVec(name);
    if (shape_) addChildAt(shape_, 0);
    applySize();
}

void OrbVector::setPicWidth(double w) {
    keptW_ = w;
    if (shape_) shape_->setWidth(w);
}

void OrbVector::setPicHeight(double h) {
    keptH_ = h;
    if (shape_) shape_->setHeight(h);
}

void OrbVector::applySize() {
    // Without a shape the size waits in keptW_ and keptH_ until a later setDefPic finds one.
    if (!shape_) return;
    if (keptW_ != 0) shape_->setWidth(keptW_);
    if (keptH_ != 0) shape_->setHeight(keptH_);
}

std::optional<ConsentValue> OrbVector::get(std::string_view p) {
    if (p == "width" || p == "height") {
        // The kept size isn't reported here, unlike in OrbPicture: after setting width to 80 with
        // no shape, reading it gives no value.
        if (!shape_) return std::nullopt;
        return p == "width" ? shape_->width() : shape_->height();
    }
    return OrbEf::get(p);
}

bool OrbVector::set(std::string_view p, const ConsentValue& v) {
    return setDrawingProperty(*this, p, v) || OrbEf::set(p, v);
}

void OrbVector::dispose() {
    if (shape_) removeChild(shape_.get());
    shape_.reset();
    OrbEf::dispose();
}

}  // namespace lullen::game
