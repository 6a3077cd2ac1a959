/*
 * Fits a message and its link words into a bar along the stage's bottom edge and reports presses
 * on the link and the OK button through two callbacks. Showing the bar puts the clip on the stage,
 * scales it by the stage's height and calls setHeight, which does the whole layout: button, text,
 * link area, then position. The message, link words and stage height are kept, so a later height
 * change can lay the bar out again.
 */
#include "game/privacy/PrivacyBottomBar.h"

#include <cmath>

#include "engine/core/Event.h"
#include "engine/display/Stage.h"
#include "game/privacy/elements/LinkText.h"

namespace lullen::game {

namespace {

constexpr double kDesignWidth = 1280, kDesignHeight = 768;
// Where the bar's text fitting starts, and the OK button's label size.
constexpr int kTextLines = 3, kTextSize = 48, kOkSize = 28;
constexpr double kOkScale = 1.5;

// The field's overall horizontal scale divided by its vertical one.
double scaleRatio(const engine::DisplayObject& o) {
    double sx = 1, sy = 1;
    for (const engine::DisplayObject* p = &o; p; p = p->parent()) {
        sx *= p->scaleX();
        sy *= p->scaleY();
    }
    return sy != 0 ? sx / sy : 1;
}

// Text shown as HTML: the server's words can't bring tags of their own.
std::string escapeHtml(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The byte offset of code point `n` in `s` (its size when shorter).
std::size_t byteOfCodePoint(const std::string& s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (count++ == n) return i;
    }
    return s.size();
}

}  // namespace

PrivacyBottomBar::PrivacyBottomBar(std::shared_ptr<engine::MovieClip> clip, Actions actions)
    : clip_(std::move(clip)), actions_(std::move(actions)) {
    clip_->setName("privacyBar");
    // The link part is an invisible press area that setHeight lays over the link words. Presses on
    // it and link events from the text both end in learnMore, which gets the address held at that
    // moment.
    if (auto* l = link()) {
        l->setAlpha(0);
        l->addEventListener(
            engine::events::MouseDown, [this](engine::Event&) { actions_.learnMore(linkAddress_); }, scope_);
    }
    if (auto* t = txt())
        t->addEventListener(
            engine::events::Link, [this](engine::Event&) { actions_.learnMore(linkAddress_); }, scope_);
    if (auto* ok = btnOk())
        ok->addEventListener(
            engine::events::MouseDown, [this](engine::Event&) { actions_.ok(); }, scope_);
}

PrivacyBottomBar::~PrivacyBottomBar() {
    // The listeners capture this, and the shared clip may outlive the bar, so they are cancelled
    // first.
    scope_.cancelAll();
    hide();
}

engine::TextField* PrivacyBottomBar::txt() const {
    return dynamic_cast<engine::TextField*>(clip_->getChildByName("txt").get());
}
engine::DisplayObject* PrivacyBottomBar::link() const { return clip_->getChildByName("link").get(); }
engine::MovieClip* PrivacyBottomBar::btnOk() const {
    return dynamic_cast<engine::MovieClip*>(clip_->getChildByName("btnOk").get());
}

void PrivacyBottomBar::show(engine::DisplayObject& dsp, double height, const std::string& message,
                            const std::string& learnMore, const std::string& learnMoreLink,
                            const std::string& btnOkText) {
    engine::Stage* stage = dsp.stage();
    if (!stage) return;
    linkAddress_ = learnMoreLink;
    stageHeight_ = stage->stageHeight();
    const double scale = stageHeight_ / kDesignHeight;
    // The clip must be on the stage before setHeight runs, since that moves the bar to the bottom
    // edge only while it is shown.
    stage->addChild(clip_);
    clip_->setScaleX(scale);
    clip_->setScaleY(scale);
    // Centres the scaled design width: on a 1920 by 1080 stage the scale is 1.40625, the bar is
    // 1800 wide and x is 60.
    clip_->setX((stage->stageWidth() - kDesignWidth * scale) / 2);
    // An empty message or empty link words keep the earlier ones, at first the defaults; the
    // address is replaced even by an empty one.
    if (!message.empty()) message_ = message;
    if (!learnMore.empty()) linkWords_ = learnMore;
    setHeight(height);
    if (auto* ok = btnOk())
        if (auto* label = dynamic_cast<engine::MovieClip*>(ok->getChildByName("txt").get()))
            if (auto* tf = dynamic_cast<engine::TextField*>(label->getChildByName("txt").get()))
                writeInArea(*tf, btnOkText, 1, kOkSize);
}

void PrivacyBottomBar::hide() {
    if (auto* parent = clip_->parent()) parent->removeChild(clip_.get());
}

void PrivacyBottomBar::setHeight(double h) {
    height_ = h;
    if (auto bg = clip_->getChildByName("bg")) bg->setHeight(h);
    engine::MovieClip* ok = btnOk();
    if (ok) {
        ok->setY(h / 2);
        ok->setScaleX(kOkScale);
        ok->setScaleY(kOkScale);
        if (ok->height() > h) {
            // The ratio is read before the height changes. A button of 400 by 200 in a bar of 150
            // becomes 320 by 160.
            const double ratio = ok->width() / ok->height();
            ok->setHeight(h + 10);
            ok->setWidth(ok->height() * ratio);
        }
    }
    engine::TextField* tf = txt();
    if (tf) {
        // The box height comes first because writeInArea centres the text on it.
        tf->setBoxSize(tf->boxWidth(), h);
        const int size = writeInArea(*tf, message_ + " " + linkWords_, kTextLines, kTextSize);
        // The fit may have broken lines in the message and the link words; both are kept.
        const std::string fitted = tf->text();
        // Splits the fitted text by code points, which relies on the fit keeping the message's
        // character count. With "Read this." and "Learn More", the cut is at byte 10, the joint is
        // the character there and the link words start at 11.
        const std::size_t cut = byteOfCodePoint(fitted, static_cast<std::size_t>(codePointCount(message_)));
        const std::string before = fitted.substr(0, cut);
        const char joint = cut < fitted.size() && fitted[cut] == '\n' ? '\n' : ' ';
        const std::string words = cut < fitted.size() ? fitted.substr(cut + 1) : linkWords_;
        tf->setHtmlText(escapeHtml(before) + (joint == '\n' ? "<br>" : " ") + "<a href=\"event:hndShowPrivacy\">" +
                        escapeHtml(words) + "</a>");
        engine::TextFormat all;
        all.size = appliedFontSize(size);
        all.bold = true;
        tf->setTextFormat(all);
        const int linkStart = codePointCount(before) + 1;
        engine::TextFormat linkFormat;
        linkFormat.size = appliedFontSize(size);
        linkFormat.color = LINK_COLOR;
        linkFormat.bold = true;
        tf->setTextFormat(linkFormat, linkStart, tf->length());
        if (auto* l = link()) {
            const engine::Rect first = tf->getCharBoundaries(linkStart);
            const engine::Rect last = tf->getCharBoundaries(tf->length() - 1);
            // Uses the field's position after writeInArea has centred it; placed earlier, the area
            // would miss the words.
            l->setX(tf->x() + first.x);
            l->setY(tf->y() + first.y + 5);
            // The hit area covers the link's first line, so a finger on any of its words finds it.
            const double right = last.y == first.y ? last.right() : tf->boxWidth();
            l->setWidth(std::max(first.width, right - first.x));
            l->setHeight(std::max(1.0, first.height));
        }
    }
    if (shown()) {
        // The bar's height is in clip units, so it is scaled before being taken from the stage's
        // height.
        clip_->setY(stageHeight_ - h * clip_->scaleY());
        if (ok) {
            // Treats the button's y as its middle. At scale 1, a button 160 high at y 75 in a bar
            // of 150 reaches 5 past the stage's bottom, so it moves up to 70.
            const double okBottom = clip_->y() + (ok->y() + ok->height() / 2) * clip_->scaleY();
            if (okBottom > stageHeight_) ok->setY(ok->y() - (okBottom - stageHeight_) / clip_->scaleY());
        }
    }
}

int PrivacyBottomBar::writeInArea(engine::TextField& tf, const std::string& str, int maxLine, int size, bool toCenter) {
    engine::TextFormat format = tf.getTextFormat(0);
    format.bold = true;
    const double h = tf.boxHeight();
    // A size of 48 starts the fit at 49, and -1 starts one above the field's own size, or at 13
    // when it has none.
    int start = (size == -1 ? static_cast<int>(format.size.value_or(12)) : size) + 1;
    if (start < 0) start = 30;
    const double ratio = scaleRatio(tf);
    // Rounding to whole percent lets a ratio such as 0.7999 count as 80, so small errors in the
    // multiplied scales don't change the factor.
    const long percent = std::lround(ratio * 100);
    const double factor = percent == 75 || percent == 80 ? 1.1 : 1;
    const FitResult fitted = fitter_.fit(tf, str, {maxLine, start, factor, format, ""});
    format.size = appliedFontSize(fitted.size);
    tf.setTextFormat(format);
    // With a box of 150, a text height of 100 and a ratio of 1, y becomes 23.
    if (toCenter) tf.setY(-2 + h / 2 - tf.textHeight() * ratio / 2);
    // This is the fitter's own size, before appliedFontSize, so setHeight converts it again for
    // its formats.
    return fitted.size;
}

}  // namespace lullen::game
