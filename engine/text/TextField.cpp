#include "engine/text/TextField.h"

#include "engine/text/GameFonts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace lullen::engine {

namespace {

constexpr double kGutter = 2;  // the field's inner margin on every side

void setRenderingOptions(PangoContext* c) {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c, o);
    cairo_font_options_destroy(o);
}

// The fonts and context every field lays out in: one font map for all fields, as fontconfig set-up is
// costly, over the small set of fonts the fields' texts fall back to.
struct FieldFonts {
    GameFonts fonts;
    PangoContext* context = pango_font_map_create_context(fonts.fontMap());
    FieldFonts() {
        setRenderingOptions(context);
        PangoLanguage* language = pango_context_get_language(context);
        const char* tag = language ? pango_language_to_string(language) : nullptr;
        fonts.setDefaultLanguage(tag ? tag : "");
    }
};
FieldFonts& fieldFonts() {
    static FieldFonts f;
    return f;
}

// A context on the system's own font map, for layouts whose fonts the fields cannot know ahead.
PangoContext* sharedContext() {
    static PangoContext* ctx = [] {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        setRenderingOptions(c);
        return c;
    }();
    return ctx;
}

}  // namespace

PangoContext* TextField::sharedPangoContext() { return sharedContext(); }

namespace {

int codepoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string decodeEntities(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        auto semi = s.find(';', i);
        if (semi == std::string::npos || semi - i > 8) {
            out += s[i];
            continue;
        }
        std::string ent = s.substr(i + 1, semi - i - 1);
        if (ent == "amp")
            out += '&';
        else if (ent == "lt")
            out += '<';
        else if (ent == "gt")
            out += '>';
        else if (ent == "quot")
            out += '"';
        else if (ent == "apos")
            out += '\'';
        else if (ent == "nbsp")
            out += "\xC2\xA0";
        else {
            out += s.substr(i, semi - i + 1);
        }
        i = semi;
    }
    return out;
}

std::string attr(const std::string& tag, const std::string& name) {
    auto p = tag.find(name + "=");
    if (p == std::string::npos) return {};
    p += name.size() + 1;
    if (p >= tag.size()) return {};
    char q = tag[p];
    if (q == '"' || q == '\'') {
        auto e = tag.find(q, p + 1);
        return e == std::string::npos ? tag.substr(p + 1) : tag.substr(p + 1, e - p - 1);
    }
    auto e = tag.find_first_of(" >", p);
    return tag.substr(p, e - p);
}

std::uint32_t parseColor(const std::string& v) {
    std::string h = v;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() > 2 && (h.rfind("0x", 0) == 0)) h = h.substr(2);
    try {
        return static_cast<std::uint32_t>(std::stoul(h, nullptr, 16)) & 0xFFFFFF;
    } catch (...) {
        return 0;
    }
}

}  // namespace

TextField::TextField() {
    // Links report their event text when clicked.
    addEventListener(events::Click, [this](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        std::string link;
        if (linkAt(globalToLocal({m.stageX, m.stageY}), link)) {
            TextEvent le(events::Link, link);
            dispatchEvent(le);
        }
    });
    default_.font = "Noto Sans";
    default_.size = 12;
    default_.bold = false;
    default_.color = 0x000000;
    default_.align = TextAlign::Left;
}

void TextField::prepareFonts() { fieldFonts(); }

TextField::~TextField() {
    if (layout_) g_object_unref(layout_);
}

void TextField::changed() {
    dirty_ = true;
    markContentChanged();
}

void TextField::setText(const std::string& t) {
    if (t == text_ && runs_.empty() && links_.empty()) return;
    text_ = t;
    html_ = t;
    runs_.clear();
    links_.clear();
    changed();
}

void TextField::appendText(const std::string& t) {
    text_ += t;
    html_ += t;
    changed();
}

void TextField::setHtmlText(const std::string& html) {
    html_ = html;
    text_.clear();
    runs_.clear();
    links_.clear();
    struct Open {
        std::string tag;
        int begin;
        TextFormat fmt;
        std::string link;
    };
    std::vector<Open> stack;
    bool paragraphOpen = false;
    std::size_t i = 0;
    auto pos = [&] { return codepoints(text_); };
    while (i < html.size()) {
        if (html[i] != '<') {
            auto lt = html.find('<', i);
            text_ += decodeEntities(html.substr(i, lt == std::string::npos ? std::string::npos : lt - i));
            i = lt == std::string::npos ? html.size() : lt;
            continue;
        }
        auto gt = html.find('>', i);
        if (gt == std::string::npos) {  // an unclosed tag is shown as text
            text_ += decodeEntities(html.substr(i));
            break;
        }
        std::string tag = html.substr(i + 1, gt - i - 1);
        i = gt + 1;
        bool closing = !tag.empty() && tag[0] == '/';
        std::string name = tag.substr(closing ? 1 : 0, tag.find_first_of(" /", closing ? 1 : 0) - (closing ? 1 : 0));
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        if (name == "br") {
            text_ += "\n";
        } else if (name == "p") {
            if (!closing) {
                if (paragraphOpen || !text_.empty()) text_ += "\n";
                paragraphOpen = true;
            }
        } else if (name == "b" || name == "font" || name == "a" || name == "u" || name == "i") {
            if (!closing) {
                Open o{name, pos(), {}, {}};
                if (name == "b") o.fmt.bold = true;
                if (name == "font") {
                    if (auto c = attr(tag, "color"); !c.empty()) o.fmt.color = parseColor(c);
                    if (auto s = attr(tag, "size"); !s.empty()) o.fmt.size = std::atof(s.c_str());
                    if (auto f = attr(tag, "face"); !f.empty()) o.fmt.font = f;
                }
                if (name == "a") {
                    o.link = attr(tag, "href");
                    if (o.link.rfind("event:", 0) == 0) o.link = o.link.substr(6);
                }
                stack.push_back(o);
            } else {
                for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                    if (it->tag != name) continue;
                    int end = pos();
                    if (end > it->begin) {
                        if (name == "a")
                            links_.push_back({it->begin, end, it->link});
                        else
                            runs_.push_back({it->begin, end, it->fmt});
                    }
                    stack.erase(std::next(it).base());
                    break;
                }
            }
        }
    }
    changed();
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    default_ = default_.merged(f);
    changed();
}

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
    int n = length();
    if (begin < 0 && end < 0) {
        // The whole text: the format becomes part of the base, so later range formats sit on top.
        default_ = default_.merged(f);
        for (auto& r : runs_) {
            TextFormat keep = r.fmt;
            r.fmt = keep.merged(f);
        }
    } else {
        if (begin < 0) begin = 0;
        if (end < 0 || end > n) end = n;
        if (begin >= end) return;
        runs_.push_back({begin, end, f});
    }
    changed();
}

TextFormat TextField::getTextFormat(int index) const {
    TextFormat f = default_;
    for (auto& r : runs_)
        if (index >= r.begin && index < r.end) f = f.merged(r.fmt);
    return f;
}

void TextField::setBoxSize(double w, double h) {
    if (w == boxW_ && h == boxH_) return;
    boxW_ = std::max(0.0, w);
    boxH_ = std::max(0.0, h);
    changed();
}

void TextField::setMultiline(bool v) {
    if (v == multiline_) return;
    multiline_ = v;
    changed();
}

void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    changed();
}

void TextField::setLanguage(const std::string& language) {
    if (language == language_) return;
    language_ = language;
    changed();
}

int TextField::length() const { return codepoints(text_); }

int TextField::byteIndex(int charIndex) const {
    int n = 0;
    for (std::size_t b = 0; b < text_.size(); ++b) {
        if ((static_cast<unsigned char>(text_[b]) & 0xC0) == 0x80) continue;
        if (n == charIndex) return static_cast<int>(b);
        ++n;
    }
    return static_cast<int>(text_.size());
}

void TextField::relayout() const {
    if (!dirty_ && layout_) return;
    // A text made of the game's languages' characters lays out in the small font set, with every
    // family and weight it uses in its language put in first; any other text in the system's fonts.
    FieldFonts& fonts = fieldFonts();
    const bool own = fonts.fonts.covers(text_);
    PangoContext* context = own ? fonts.context : sharedContext();
    if (layout_ && pango_layout_get_context(layout_) != context) {
        g_object_unref(layout_);
        layout_ = nullptr;
    }
    if (!layout_) layout_ = pango_layout_new(context);
    if (own) {
        PangoLanguage* language = !language_.empty() && language_ != "root"
                                      ? pango_language_from_string(language_.c_str())
                                      : pango_context_get_language(context);
        const char* tag = language ? pango_language_to_string(language) : nullptr;
        const std::string lang = tag ? tag : "";
        std::set<std::string> families{default_.font.value_or("Noto Sans")};
        std::set<bool> weights{default_.bold.value_or(false)};
        for (auto& r : runs_) {
            if (r.fmt.font) families.insert(*r.fmt.font);
            if (r.fmt.bold) weights.insert(*r.fmt.bold);
        }
        for (auto& family : families)
            for (bool bold : weights) fonts.fonts.require(family, bold, lang);
    }
    pango_layout_set_text(layout_, text_.c_str(), static_cast<int>(text_.size()));
    pango_layout_set_single_paragraph_mode(layout_, !multiline_);
    if (wordWrap_) {
        pango_layout_set_width(layout_, static_cast<int>(std::max(1.0, boxW_ - 2 * kGutter) * PANGO_SCALE));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout_, -1);
    }
    TextAlign al = default_.align.value_or(TextAlign::Left);
    pango_layout_set_alignment(layout_, al == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                        : al == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                 : PANGO_ALIGN_LEFT);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, default_.font.value_or("Noto Sans").c_str());
    pango_font_description_set_absolute_size(fd, default_.size.value_or(12) * PANGO_SCALE);
    pango_font_description_set_weight(fd, default_.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, fd);
    pango_font_description_free(fd);

    PangoAttrList* attrs = pango_attr_list_new();
    auto color = default_.color.value_or(0);
    auto colorAttr = [](std::uint32_t c) {
        return pango_attr_foreground_new(((c >> 16) & 255) * 257, ((c >> 8) & 255) * 257, (c & 255) * 257);
    };
    PangoAttribute* base = colorAttr(color);
    pango_attr_list_insert(attrs, base);
    if (!language_.empty() && language_ != "root")
        pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(language_.c_str())));
    for (auto& r : runs_) {
        unsigned b = byteIndex(r.begin), e = byteIndex(r.end);
        auto put = [&](PangoAttribute* a) {
            a->start_index = b;
            a->end_index = e;
            pango_attr_list_insert(attrs, a);
        };
        if (r.fmt.color) put(colorAttr(*r.fmt.color));
        if (r.fmt.size) put(pango_attr_size_new_absolute(static_cast<int>(*r.fmt.size * PANGO_SCALE)));
        if (r.fmt.bold) put(pango_attr_weight_new(*r.fmt.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
        if (r.fmt.font) put(pango_attr_family_new(r.fmt.font->c_str()));
    }
    for (auto& l : links_) {
        auto* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        u->start_index = byteIndex(l.begin);
        u->end_index = byteIndex(l.end);
        pango_attr_list_insert(attrs, u);
    }
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
    dirty_ = false;
}

double TextField::textWidth() const {
    relayout();
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return text_.empty() ? 0 : logical.width / double(PANGO_SCALE);
}

double TextField::textHeight() const {
    relayout();
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return text_.empty() ? 0 : logical.height / double(PANGO_SCALE);
}

PangoLayout* TextField::layout() const {
    relayout();
    return layout_;
}

int TextField::numLines() const {
    relayout();
    return pango_layout_get_line_count(layout_);
}

namespace {
// Without word wrap Pango aligns lines against the widest one; the block itself is placed in the box.
double blockOffset(TextAlign al, double box, double text) {
    if (al == TextAlign::Center) return (box - text) / 2;
    if (al == TextAlign::Right) return box - text;
    return 0;
}
}  // namespace

Rect TextField::getCharBoundaries(int index) const {
    if (index < 0 || index >= length()) return {};
    relayout();
    PangoRectangle r;
    pango_layout_index_to_pos(layout_, byteIndex(index), &r);
    double ox = kGutter;
    if (!wordWrap_) ox += blockOffset(default_.align.value_or(TextAlign::Left), boxW_ - 2 * kGutter, textWidth());
    double x = r.x / double(PANGO_SCALE), w = r.width / double(PANGO_SCALE);
    if (w < 0) x += w, w = -w;  // right-to-left characters
    return {ox + x, kGutter + r.y / double(PANGO_SCALE), w, r.height / double(PANGO_SCALE)};
}

bool TextField::linkAt(Point local, std::string& eventText) const {
    if (links_.empty()) return false;
    for (int i = 0; i < length(); ++i) {
        Rect b = getCharBoundaries(i);
        if (!b.contains(local.x, local.y)) continue;
        for (auto& l : links_)
            if (i >= l.begin && i < l.end) {
                eventText = l.event;
                return true;
            }
    }
    return false;
}

void TextField::paintContent(cairo_t* cr) const {
    if (text_.empty()) return;
    relayout();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, boxW_, boxH_);
    cairo_clip(cr);
    double ox = kGutter;
    if (!wordWrap_) ox += blockOffset(default_.align.value_or(TextAlign::Left), boxW_ - 2 * kGutter, textWidth());
    cairo_move_to(cr, ox, kGutter);
    pango_cairo_show_layout(cr, layout_);
    cairo_restore(cr);
}

}  // namespace lullen::engine
