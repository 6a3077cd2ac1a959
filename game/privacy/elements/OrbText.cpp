#include "game/privacy/elements/OrbText.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/display/Drawing.h"
#include "game/privacy/elements/DisplayProperties.h"
#include "game/privacy/elements/OrbButton.h"
#include "game/privacy/elements/OrbPicture.h"
#include "platform/text/TextCap.h"

namespace lullen::game {

namespace {

// The device font that the script's generic font names stand for.
std::string deviceFont(const std::string& font) {
    if (font == "_sans") return "Noto Sans";
    if (font == "_serif") return "Noto Serif";
    if (font == "_typewriter") return "Noto Sans Mono";
    return font;
}

std::optional<engine::TextAlign> alignFor(const std::string& name) {
    if (name == "center") return engine::TextAlign::Center;
    if (name == "right") return engine::TextAlign::Right;
    if (name == "left" || name == "justify") return engine::TextAlign::Left;  // justified text lays out flush left
    return std::nullopt;
}

// The text area as a script object: its text, its colour, and the display properties with the box as size.
// `moved` runs after every change that can move the words.
class TextAreaNode : public IScriptNode {
public:
    TextAreaNode(engine::TextField& tf, std::function<void()> moved) : tf_(tf), moved_(std::move(moved)) {}
    ScriptObjectKind kind() const override { return ScriptObjectKind::TextArea; }
    std::optional<ConsentValue> get(std::string_view p) override {
        if (p == "text") return tf_.text();
        if (p == "textColor") return static_cast<std::int32_t>(tf_.getTextFormat(0).color.value_or(0));
        if (p == "width") return tf_.boxWidth();
        if (p == "height") return tf_.boxHeight();
        return readDisplayProperty(tf_, p);
    }
    bool set(std::string_view p, const ConsentValue& v) override {
        const bool known = write(p, v);
        if (p != "textColor") moved_();
        return known;
    }
    IScriptNode* child(std::string_view) override { return nullptr; }
    bool gotoFrame(const ConsentValue&, bool) override { return false; }

private:
    bool write(std::string_view p, const ConsentValue& v) {
        if (p == "text") {
            tf_.setText(platform::capText(toText(v), OrbText::kMaxPopupTextChars));
            return true;
        }
        if (p == "textColor") {
            engine::TextFormat f;
            f.color = static_cast<std::uint32_t>(toInteger(v)) & 0xFFFFFF;
            tf_.setTextFormat(f);
            return true;
        }
        const double n = toNumber(v);
        if (p == "width" || p == "height") {
            if (std::isfinite(n) && n >= 0)
                p == "width" ? tf_.setBoxSize(n, tf_.boxHeight()) : tf_.setBoxSize(tf_.boxWidth(), n);
            return true;
        }
        return writeDisplayProperty(tf_, p, v);
    }

    engine::TextField& tf_;
    std::function<void()> moved_;
};

}  // namespace

OrbText::OrbText(engine::SymbolLibrary& library) : OrbEf(library), tf_(std::make_shared<engine::TextField>()) {
    tf_->setSelectable(false);
    tf_->setMouseEnabled(false);  // presses go to the element
    tf_->setMultiline(true);
    tf_->setWordWrap(true);
    tf_->setName("tf");
    tfNode_ = std::make_unique<TextAreaNode>(*tf_, [this] { applyLink(); });
    pressArea_ = std::make_shared<engine::Shape>();
    pressArea_->setName("pressArea");
    format_.font = kDefaultFont;
    format_.bold = true;
    applyFormat();
}

void OrbText::build() {
    addChild(pressArea_);
    addChild(tf_);
    placePressArea();
}

// The text area itself takes no presses; this invisible box the size of the area takes them for the element.
void OrbText::placePressArea() {
    engine::RectDrawing::Style style;
    style.fillAlpha = 0;
    pressArea_->setDrawing(
        std::make_shared<engine::RectDrawing>(engine::Rect{0, 0, tf_->boxWidth(), tf_->boxHeight()}, style));
    pressArea_->setPosition(tf_->x(), tf_->y());
}

OrbText::~OrbText() = default;

void OrbText::applyFormat() {
    engine::TextFormat f = format_;
    if (f.font) f.font = deviceFont(*f.font);
    tf_->setTextFormat(f);
}

// The next format change covers the whole text, link words included: their own format goes.
void OrbText::coverLinkWords() {
    if (!linkStyled_) return;
    linkStyled_ = false;
    tf_->setText(tf_->text());  // drops the range formats
}

void OrbText::setTextSize(int size) {
    format_.size = size;
    coverLinkWords();
    applyFormat();
    applyLink();
}

void OrbText::setFont(std::string font) {
    format_.font = std::move(font);
    coverLinkWords();
    applyFormat();
    applyLink();
}

void OrbText::setAlign(std::string align) {
    align_ = std::move(align);
    format_.align = alignFor(align_);
    if (!format_.align) format_.align = engine::TextAlign::Left;
    coverLinkWords();
    applyFormat();
    applyLink();
}

void OrbText::setColor(std::string_view colour) {
    // Decimal, or hexadecimal after "0x"; a text that is no number gives black.
    const double n = textToNumber(colour);
    format_.color = std::isfinite(n) && n >= 0 ? static_cast<std::uint32_t>(numberToInteger(n)) & 0xFFFFFF : 0;
    coverLinkWords();
    applyFormat();
    applyLink();
}

void OrbText::setText(std::string_view given) {
    // A script's text is cut to what a popup can show before anything lays it out.
    const std::string text = platform::capText(given, kMaxPopupTextChars);
    const int baseSize = format_.size ? static_cast<int>(*format_.size) : 0;
    LinkText link = readLinkText(text, format_.color.value_or(0), baseSize);
    tf_->setText(link.shown);
    applyFormat();
    linkStyled_ = link.hasLink;
    if (link.hasLink) {
        linkFormat_ = link.format;
        link_ = std::move(link);
    } else {
        linkFormat_.reset();
        link_.reset();
    }
    applyLink();
}

// Applies the link format to the link words and draws the underline (until a format change covers them),
// and places the link button.
void OrbText::applyLink() {
    placePressArea();
    if (underline_) removeChild(underline_.get());
    underline_.reset();
    if (!link_ || link_->linkEnd <= link_->linkBegin || !linkStyled_) {
        if (link_ && link_->onPress) placeLinkButton(*link_);
        return;
    }
    engine::TextFormat f;
    f.color = link_->format.color;
    if (link_->format.size > 0) f.size = link_->format.size;  // 0: the text keeps its own size
    tf_->setTextFormat(f, link_->linkBegin, link_->linkEnd);
    if (link_->format.underline) {
        const engine::Rect first = tf_->getCharBoundaries(link_->linkBegin);
        const engine::Rect last = tf_->getCharBoundaries(link_->linkEnd - 1);
        const double w = std::max(last.right() - first.x, first.width);
        const double size =
            link_->format.size > 0 ? link_->format.size : tf_->getTextFormat(link_->linkBegin).size.value_or(12);
        const double thick = std::max(1.0, size / 14.0);
        engine::RectDrawing::Style style;
        style.fill = link_->format.color;
        underline_ = std::make_shared<engine::Shape>(
            std::make_shared<engine::RectDrawing>(engine::Rect{first.x, first.bottom() - thick, w, thick}, style));
        underline_->setPosition(tf_->x(), tf_->y());
        addChild(underline_);
    }
    if (link_->onPress) placeLinkButton(*link_);
}

void OrbText::placeLinkButton(const LinkText& link) {
    if (!btn_) {
        btn_ = makeOrbElement<OrbButton>(library_);
        btn_->setName("btn");
        btn_->set("text", std::string());
        btn_->txt().set("width", 2.0);
        btn_->txt().set("height", 2.0);
        btn_->bg().setDefPic("BmpBgDark");
    }
    btn_->set("onPress", *link.onPress);
    const engine::Rect first = tf_->getCharBoundaries(link.linkBegin);
    // The button spans from the first link character to the character after the link; a link that ends
    // the text spans to its own last character.
    const bool hasNext = link.linkEnd < tf_->length();
    const engine::Rect next = hasNext ? tf_->getCharBoundaries(link.linkEnd) : engine::Rect{};
    const engine::Rect last = tf_->getCharBoundaries(std::max(link.linkBegin, link.linkEnd - 1));
    double w = hasNext ? next.x - first.x : last.right() - first.x;
    if (w <= 0) w = last.right() - first.x;  // the link wraps onto the next line
    if (w <= 0) w = first.width;
    const double h = hasNext && !next.empty() ? next.height : last.height;
    btn_->setScaleX(1);
    btn_->setScaleY(1);
    btn_->setPosition(tf_->x() + first.x, tf_->y() + first.y);
    if (w > 0) btn_->setWidth(w);
    if (h > 0) btn_->setHeight(h);
    btn_->setAlpha(0);
    addChild(btn_);  // above the area
}

std::optional<ConsentValue> OrbText::get(std::string_view p) {
    if (p == "textSize") {
        if (!format_.size) return ConsentValue{Unset{}};
        return static_cast<std::int32_t>(*format_.size);
    }
    if (p == "font") return format_.font ? ConsentValue{*format_.font} : ConsentValue{Unset{}};
    if (p == "align") return align_.empty() ? ConsentValue{Unset{}} : ConsentValue{align_};
    if (p == "color") return format_.color ? ConsentValue{numberText(*format_.color)} : ConsentValue{Unset{}};
    if (p == "textColor") return static_cast<std::int32_t>(tf_->getTextFormat(0).color.value_or(0));
    if (p == "width") return tf_->boxWidth();
    if (p == "height") return tf_->boxHeight();
    return OrbEf::get(p);
}

bool OrbText::set(std::string_view p, const ConsentValue& v) {
    if (p == "textSize")
        setTextSize(toInteger(v));
    else if (p == "font")
        setFont(toText(v));
    else if (p == "align")
        setAlign(toText(v));
    else if (p == "color")
        setColor(toText(v));
    else if (p == "textColor")
        return tfNode_->set("textColor", v);
    else if (p == "text")
        setText(isUnset(v) ? std::string() : toText(v));
    else if (p == "width" || p == "height")
        return tfNode_->set(p, v);  // re-places the link and the press area
    else
        return OrbEf::set(p, v);
    return true;
}

IScriptNode* OrbText::child(std::string_view p) {
    if (p == "tf") return tfNode_.get();
    if (p == "btn") return btn_.get();
    return nullptr;
}

void OrbText::dispose() {
    format_ = engine::TextFormat{};
    link_.reset();
    if (btn_) btn_->dispose();
    OrbEf::dispose();
}

}  // namespace lullen::game
