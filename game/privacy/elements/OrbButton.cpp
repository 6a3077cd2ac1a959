/*
 * Joins a picture and a text into one button and routes script properties to the part they
 * concern. The caption is laid out from the picture's size, so build sets the picture before it
 * places the text.
 */
#include "game/privacy/elements/OrbButton.h"

#include "game/privacy/elements/OrbPicture.h"
#include "game/privacy/elements/OrbText.h"

namespace lullen::game {

// Both parts arrive already built; they are attached in build, once this button itself is owned.
OrbButton::OrbButton(engine::SymbolLibrary& library)
    : OrbEf(library), bg_(makeOrbElement<OrbPicture>(library)), txt_(makeOrbElement<OrbText>(library)) {}

void OrbButton::build() {
    bg_->setName("bg");
    txt_->setName("txt");
    addChild(bg_);
    addChild(txt_);
    bg_->setDefPic("BmpBtnHoney");
    const double bgW = bg_->picWidth(), bgH = bg_->picHeight();
    txt_->setText("Accept");
    txt_->setTextSize(DFL_SIZE);
    txt_->set("width", 0.9 * bgW);
    txt_->set("height", static_cast<double>(DFL_SIZE + adt_));
    // On a 200 by 80 picture the caption is 180 wide and 46 high, so x is 10 and y is 3 + (80 - 46
    // - 10) / 2 = 15.
    txt_->setPosition((bgW - 0.9 * bgW) / 2, 3 + (bgH - (DFL_SIZE + adt_) - 10) / 2);
    txt_->set("textColor", std::int32_t{0});
    txt_->setAlign("center");
}

void OrbButton::setTextSize(int size) {
    txt_->setTextSize(size);
    const double capH = size + adt_;
    txt_->set("height", capH);
    txt_->setY(3 + (bg_->picHeight() - capH - 10) / 2);
}

std::optional<ConsentValue> OrbButton::get(std::string_view p) {
    if (p == "adt") return static_cast<std::int32_t>(adt_);
    return OrbEf::get(p);
}

bool OrbButton::set(std::string_view p, const ConsentValue& v) {
    // "color" tints the background alone. "adt" is just stored and takes effect at the next
    // "textSize", so set it first.
    if (p == "text")
        txt_->set("text", v);
    else if (p == "textSize")
        setTextSize(toInteger(v));
    else if (p == "textColor")
        txt_->setColor(toText(v));
    else if (p == "color")
        applyTint(*bg_, toText(v));
    else if (p == "adt")
        adt_ = toInteger(v);
    else
        return OrbEf::set(p, v);
    return true;
}

IScriptNode* OrbButton::child(std::string_view p) {
    // These pointers stay owned by the button.
    if (p == "bg") return bg_.get();
    if (p == "txt") return txt_.get();
    return nullptr;
}

void OrbButton::dispose() {
    txt_->dispose();
    bg_->dispose();
    OrbEf::dispose();
}

}  // namespace lullen::game
