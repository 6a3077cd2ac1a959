/*
 * Lays out a page or a notice with one Pango layout and draws the part of it that the scroll
 * window shows. setMarkup() and setPlainText() replace the layout's text, the copy of it and the
 * link list together, because link offsets are byte positions in the layout's text. The window is
 * kept in the parent's units, so scrolling moves the area beneath it, and contentBounds() works
 * out the visible slice for painting.
 */
#include "game/privacy/PolicyText.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "engine/text/TextField.h"

namespace lullen::game {

namespace {
// Left and top margin of the text inside its area, as the runtime's text fields keep it.
constexpr double kGutter = 2;

}  // namespace

PolicyText::PolicyText(double width, double fontSize, std::uint32_t colour)
    : layout_(pango_layout_new(engine::TextField::sharedPangoContext())),
      width_(width),
      fontSize_(fontSize),
      colour_(colour) {
    // Pango reads a negative width as no wrapping, so the width is held at 1 or more; a 300-unit
    // area wraps at 300 - 4 = 296 units.
    pango_layout_set_width(layout_, static_cast<int>(std::max(1.0, width_ - 2 * kGutter) * PANGO_SCALE));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    relayout();
}

PolicyText::~PolicyText() { g_object_unref(layout_); }

void PolicyText::relayout() {
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, "Noto Sans");
    pango_font_description_set_absolute_size(fd, fontSize_ * PANGO_SCALE);
    pango_layout_set_font_description(layout_, fd);
    pango_font_description_free(fd);
    markContentChanged();
}

void PolicyText::setMarkup(const PolicyMarkup& page) {
    // A notice shown earlier may have left the layout centred.
    pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
    pango_layout_set_markup(layout_, page.markup.c_str(), static_cast<int>(page.markup.size()));
    // Markup Pango refuses (it shouldn't, as it is written by the page's converter) shows as its plain text.
    if (std::string(pango_layout_get_text(layout_)) != page.plainText)
        pango_layout_set_text(layout_, page.plainText.c_str(), static_cast<int>(page.plainText.size()));
    plain_ = page.plainText;
    links_ = page.links;
    relayout();
}

void PolicyText::setPlainText(const std::string& text, double fontSize) {
    // Setting text keeps the attributes of earlier markup, so a page's bold and colours would
    // otherwise carry over to the notice.
    pango_layout_set_attributes(layout_, nullptr);
    pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER);  // a notice, not a page
    pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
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
    // Pango gives even an empty text the height of one line.
    if (plain_.empty()) return 0;
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return logical.height / double(PANGO_SCALE);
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
    // With the area at y = -300 and 2000 units high, and a window from 100 to 500, the visible
    // slice is 400 to 800 in local units.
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
    cairo_set_source_rgb(cr, ((colour_ >> 16) & 255) / 255.0, ((colour_ >> 8) & 255) / 255.0, (colour_ & 255) / 255.0);
    cairo_move_to(cr, kGutter, kGutter);
    pango_cairo_show_layout(cr, layout_);
    cairo_restore(cr);
}

engine::Rect PolicyText::linkBounds(const PolicyLink& link) const {
    PangoRectangle r;
    pango_layout_index_to_pos(layout_, static_cast<int>(link.begin), &r);
    return {kGutter + r.x / double(PANGO_SCALE), kGutter + r.y / double(PANGO_SCALE), r.width / double(PANGO_SCALE),
            r.height / double(PANGO_SCALE)};
}

const PolicyLink* PolicyText::linkAt(engine::Point local) const {
    int index = 0, trailing = 0;
    const int px = static_cast<int>((local.x - kGutter) * PANGO_SCALE);
    const int py = static_cast<int>((local.y - kGutter) * PANGO_SCALE);
    // Outside the text Pango still sets the nearest index, so without this check a press beside a
    // link could hit it.
    if (!pango_layout_xy_to_index(layout_, px, py, &index, &trailing)) return nullptr;
    // The end offset is exclusive: a link with begin 4 and end 9 is hit by index 8 but not by 9.
    for (const PolicyLink& l : links_)
        if (static_cast<std::size_t>(index) >= l.begin && static_cast<std::size_t>(index) < l.end) return &l;
    return nullptr;
}

}  // namespace lullen::game
