/*
 * Lays out a page or a notice in a fixed width and draws the part of it that the parent's window
 * shows. Both text setters replace the content, the plain text and the links together and then lay
 * out again, so link ranges match the text on show. Painting and link lookup share one gutter
 * offset between local and layout coordinates.
 */
#include "game/privacy/PolicyText.h"

#include <cairo.h>

#include <algorithm>

namespace lullen::game {

namespace {
// Left and top margin of the text inside its area, as the runtime's text fields keep it.
constexpr double kGutter = 2;

}  // namespace

PolicyText::PolicyText(double width, double fontSize, std::uint32_t colour, const engine::TextEngine& engine)
    : layout_(engine::makeTextLayout(engine)), width_(width), fontSize_(fontSize), colour_(colour) {
    // The gutter is taken off both sides, so a width of 920 wraps at 916; the floor of 1 keeps the
    // wrap width positive for very narrow areas.
    content_.wrapWidth = std::max(1.0, width_ - 2 * kGutter);
    content_.color = colour_;
    relayout();
}

PolicyText::~PolicyText() = default;

void PolicyText::relayout() {
    content_.family = "Noto Sans";
    content_.size = fontSize_;
    layout_->set(content_);
    markContentChanged();
}

void PolicyText::setMarkup(const PolicyMarkup& page) {
    content_.align = engine::TextAlign::Left;
    content_.text = page.plainText;
    content_.spans = page.spans;
    plain_ = page.plainText;
    links_ = page.links;
    relayout();
}

void PolicyText::setPlainText(const std::string& text, double fontSize) {
    content_.align = engine::TextAlign::Center;  // a notice, not a page
    content_.text = text;
    content_.spans.clear();
    plain_ = text;
    links_.clear();
    fontSize_ = fontSize;
    relayout();
}

void PolicyText::setAreaHeight(double h) {
    height_ = std::max(0.0, h);
    markContentChanged();
}

double PolicyText::textHeight() const {
    if (plain_.empty()) return 0;
    return layout_->logicalExtents().height;
}

void PolicyText::setWindow(double top, double bottom) {
    windowTop_ = top;
    windowBottom_ = bottom;
    markContentChanged();
}

void PolicyText::scrollTo(double y) {
    setY(y);
    markContentChanged();  // another part of the text is in the window now
}

engine::Rect PolicyText::contentBounds() const {
    // The window is in the parent's units, so subtracting y() makes it local. With y at -1000, a
    // height of 5000 and a window from -345 to 345, the strip runs from 655 to 1345.
    const double top = std::max(0.0, windowTop_ - y());
    const double bottom = std::min(height_, windowBottom_ - y());
    if (bottom <= top) return {};
    return {0, top, width_, bottom - top};
}

void PolicyText::paintContent(cairo_t* cr) const {
    const engine::Rect shown = contentBounds();
    if (shown.empty() || plain_.empty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, shown.x, shown.y, shown.width, shown.height);
    cairo_clip(cr);
    cairo_move_to(cr, kGutter, kGutter);
    layout_->draw(cr);
    cairo_restore(cr);
}

engine::Rect PolicyText::linkBounds(const PolicyLink& link) const {
    const engine::Rect r = layout_->indexToPos(link.begin);
    return {kGutter + r.x, kGutter + r.y, r.width, r.height};
}

// Takes the gutter off before asking the layout for a byte index; a link's end is exclusive. The
// result points into links_, so it holds only until the next text is set.
const PolicyLink* PolicyText::linkAt(engine::Point local) const {
    const auto index = layout_->xyToIndex({local.x - kGutter, local.y - kGutter});
    if (!index) return nullptr;
    for (const PolicyLink& l : links_)
        if (*index >= l.begin && *index < l.end) return &l;
    return nullptr;
}

}  // namespace lullen::game
