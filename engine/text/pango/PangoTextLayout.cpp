/*
 * Lays out one text with Pango and reports its measurements in pixels. set() chooses between the
 * shared small font set and the system's fonts by the text's characters, then fills a PangoLayout
 * with the text, width, alignment, font and attributes. The measuring methods and draw() read that
 * same layout, so set() has to come first; before it they give empty results or draw nothing. Text
 * positions are byte offsets into the UTF-8 text, and Pango's integer units are divided by
 * PANGO_SCALE on the way out.
 */
#include "engine/text/pango/PangoTextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/text/pango/GameFonts.h"

namespace lullen::engine {

namespace {

void setRenderingOptions(PangoContext* c) {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    // Without metric hinting, glyph advances keep their fractions instead of being rounded to
    // whole pixels.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c, o);
    // The context keeps its own copy of the options, so this one can go.
    cairo_font_options_destroy(o);
}

// The fonts and context every layout lays out in: one font map for all, as fontconfig set-up is
// costly, over the small set of fonts the game's texts fall back to.
struct FieldFonts {
    GameFonts fonts;
    // Must stay declared after `fonts`: members initialise in order, and this one needs the font
    // map.
    PangoContext* context = pango_font_map_create_context(fonts.fontMap());
    FieldFonts() {
        setRenderingOptions(context);
        PangoLanguage* language = pango_context_get_language(context);
        const char* tag = language ? pango_language_to_string(language) : nullptr;
        fonts.setDefaultLanguage(tag ? tag : "");
    }
};
FieldFonts& fieldFonts() {
    // Built on the first call and shared from then on, which is why prepareFonts() only has to
    // call this to take the cost early.
    static FieldFonts f;
    return f;
}

}  // namespace

// A context on the system's own font map, for texts whose fonts the small set cannot know ahead.
PangoContext* PangoTextLayout::systemContext() {
    // Made once and kept for the rest of the process; callers borrow the pointer and must not
    // unref it.
    static PangoContext* ctx = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        setRenderingOptions(c);
        return c;
    }();
    return ctx;
}

namespace {

// Pango counts 1024 units to a pixel, so a width of 1536 comes out as 1.5.
Rect fromPango(const PangoRectangle& r) {
    return {r.x / double(PANGO_SCALE), r.y / double(PANGO_SCALE), r.width / double(PANGO_SCALE),
            r.height / double(PANGO_SCALE)};
}

PangoAttribute* colorAttr(std::uint32_t c) {
    // Takes 0xRRGGBB and ignores higher bits. Multiplying by 257 spreads 8 bits over Pango's 16
    // exactly: 255 becomes 65535, 128 becomes 32896.
    return pango_attr_foreground_new(((c >> 16) & 255) * 257, ((c >> 8) & 255) * 257, (c & 255) * 257);
}

}  // namespace

PangoTextLayout::PangoTextLayout() = default;

PangoTextLayout::~PangoTextLayout() {
    if (layout_) g_object_unref(layout_);
}

void PangoTextLayout::prepareFonts() { fieldFonts(); }

const TextEngine& pangoTextEngine() {
    static const TextEngine pango{"pango", [] { return std::unique_ptr<TextLayout>(new PangoTextLayout()); }};
    return pango;
}

const TextEngine& PangoTextLayout::engine() const { return pangoTextEngine(); }

void PangoTextLayout::set(const TextLayoutContent& content) {
    // A text made of the game's languages' characters lays out in the small font set, with every
    // family and weight it uses in its language put in first; any other text in the system's fonts.
    FieldFonts& fonts = fieldFonts();
    const bool own = fonts.fonts.covers(content.text);
    PangoContext* context = own ? fonts.context : systemContext();
    // A layout is tied to the context it was created with, so a text that switches font sets needs
    // a new layout; otherwise the old one is reused and its settings are overwritten below.
    if (layout_ && pango_layout_get_context(layout_) != context) {
        g_object_unref(layout_);
        layout_ = nullptr;
    }
    if (!layout_) layout_ = pango_layout_new(context);
    const bool hasLanguage = !content.language.empty() && content.language != "root";
    if (own) {
        PangoLanguage* language =
            hasLanguage ? pango_language_from_string(content.language.c_str()) : pango_context_get_language(context);
        const char* tag = language ? pango_language_to_string(language) : nullptr;
        const std::string lang = tag ? tag : "";
        // Every family is paired with every weight, as spans set the two independently and may
        // overlap. A normal text in A with one bold span in B asks for A and B, each in normal and
        // bold.
        std::set<std::string> families{content.family};
        std::set<bool> weights{content.bold};
        for (auto& s : content.spans) {
            if (s.format.font) families.insert(*s.format.font);
            if (s.format.bold) weights.insert(*s.format.bold);
        }
        for (auto& family : families)
            for (bool bold : weights) fonts.fonts.require(family, bold, lang);
    }
    pango_layout_set_text(layout_, content.text.c_str(), static_cast<int>(content.text.size()));
    pango_layout_set_single_paragraph_mode(layout_, content.singleParagraph);
    if (content.wrapWidth >= 0) {
        // A width from 0 up to 1 is raised to one pixel; a negative one means no wrapping and is
        // passed on as -1.
        pango_layout_set_width(layout_, static_cast<int>(std::max(1.0, content.wrapWidth) * PANGO_SCALE));
        // Breaks between words, and inside a word only when it doesn't fit on a line by itself.
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout_, -1);
    }
    pango_layout_set_alignment(layout_, content.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                        : content.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                            : PANGO_ALIGN_LEFT);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, content.family.c_str());
    // An absolute size is in device units rather than points, so the resolution doesn't scale it:
    // size 16 is 16 pixels.
    pango_font_description_set_absolute_size(fd, content.size * PANGO_SCALE);
    pango_font_description_set_weight(fd, content.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, fd);
    pango_font_description_free(fd);

    PangoAttrList* attrs = pango_attr_list_new();
    // The new attribute covers the whole text by default. It goes in before the spans' attributes
    // because, where ranges overlap, the later insertion wins.
    pango_attr_list_insert(attrs, colorAttr(content.color));
    if (hasLanguage)
        pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(content.language.c_str())));
    for (auto& s : content.spans) {
        // Limits an attribute to the span's bytes, `end` excluded, and hands it to the list, which
        // then owns it.
        auto put = [&](PangoAttribute* a) {
            a->start_index = static_cast<guint>(s.begin);
            a->end_index = static_cast<guint>(s.end);
            pango_attr_list_insert(attrs, a);
        };
        const TextFormat& f = s.format;
        if (f.color) put(colorAttr(*f.color));
        if (f.size) put(pango_attr_size_new_absolute(static_cast<int>(*f.size * PANGO_SCALE)));
        // An unset option inherits from the base font, while an explicit false turns bold off
        // inside a bold text.
        if (f.bold) put(pango_attr_weight_new(*f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
        if (f.italic) put(pango_attr_style_new(*f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL));
        if (f.font) put(pango_attr_family_new(f.font->c_str()));
        if (s.underline) put(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
    pango_layout_set_attributes(layout_, attrs);
    // The layout holds its own reference to the list; this drops ours.
    pango_attr_list_unref(attrs);
}

Rect PangoTextLayout::logicalExtents() const {
    if (!layout_) return {};
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return fromPango(logical);
}

Rect PangoTextLayout::inkExtents() const {
    if (!layout_) return {};
    PangoRectangle ink;
    pango_layout_get_extents(layout_, &ink, nullptr);
    return fromPango(ink);
}

std::vector<TextLine> PangoTextLayout::lines() const {
    std::vector<TextLine> out;
    if (!layout_) return out;
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    // Testing after the body is fine because Pango gives even an empty text one line.
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        out.push_back(
            {static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length), fromPango(logical)});
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return out;
}

Rect PangoTextLayout::indexToPos(std::size_t byteIndex) const {
    if (!layout_) return {};
    PangoRectangle r;
    // For a right-to-left character Pango gives the rectangle a negative width, with x at its
    // leading edge.
    pango_layout_index_to_pos(layout_, static_cast<int>(byteIndex), &r);
    return fromPango(r);
}

std::optional<std::size_t> PangoTextLayout::xyToIndex(Point p) const {
    if (!layout_) return std::nullopt;
    int index = 0, trailing = 0;
    // Fails when the point lies outside the text, hence the nullopt. `trailing` is dropped, so
    // either half of a character gives the index where it starts.
    if (!pango_layout_xy_to_index(layout_, static_cast<int>(p.x * PANGO_SCALE), static_cast<int>(p.y * PANGO_SCALE),
                                  &index, &trailing))
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

std::vector<double> PangoTextLayout::characterWidths() const {
    std::vector<double> out;
    if (!layout_) return out;
    const char* text = pango_layout_get_text(layout_);
    // One slot per byte, not per character: a width goes to the character's first byte and its
    // other bytes stay 0. For "aé" that is three slots: width of a, width of é, 0. Characters in
    // no run, such as line breaks, stay 0 too.
    out.assign(std::strlen(text), 0);
    std::vector<int> widths;
    for (GSList* l = pango_layout_get_lines_readonly(layout_); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        for (GSList* r = line->runs; r; r = r->next) {
            auto* run = static_cast<PangoGlyphItem*>(r->data);
            widths.assign(static_cast<std::size_t>(std::max(0, run->item->num_chars)), 0);
            if (widths.empty()) continue;
            // Fills one width per character in text order, even for right-to-left runs, so the
            // walk below can simply step forward from the run's byte offset.
            pango_glyph_item_get_logical_widths(run, text, widths.data());
            const char* p = text + run->item->offset;
            for (int w : widths) {
                out[static_cast<std::size_t>(p - text)] = w / double(PANGO_SCALE);
                p = g_utf8_next_char(p);
            }
        }
    }
    return out;
}

void PangoTextLayout::draw(cairo_t* cr) const {
    // Cairo's current point becomes the layout's top left corner, so the caller moves there first.
    if (layout_) pango_cairo_show_layout(cr, layout_);
}

}  // namespace lullen::engine
