/*
 * Keeps a text with format ranges and links, and lays it out when a result is asked for. Setters
 * change the stored state and call changed(), which marks the layout stale; measuring, hit-testing
 * and painting go through relayout(), which hands the whole content to a TextLayout anew. Ranges
 * here count code points and the layout counts bytes, so byteIndex() converts on the way in.
 * Positions coming back are moved by blockLeft() and kGutter into the field's own coordinates.
 */
#include "engine/text/TextField.h"

#include <cairo.h>

#include "engine/text/FontFaces.h"

#include <algorithm>
#include <cstring>

namespace lullen::engine {

namespace {

constexpr double kGutter = 2;  // the field's inner margin on every side

}  // namespace

namespace {

int codepoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Works in one pass, so "&amp;lt;" becomes "&lt;" and is not decoded again.
std::string decodeEntities(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        auto semi = s.find(';', i);
        // Without a semicolon within 8 bytes the & is ordinary text.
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
            // Unknown names stay as written, & and ; included.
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
        // Keeps the low 24 bits. stoul() throws when no hex digit leads or the number is too
        // large, and the colour is then black.
        return static_cast<std::uint32_t>(std::stoul(h, nullptr, 16)) & 0xFFFFFF;
    } catch (...) {
        return 0;
    }
}

}  // namespace

TextField::TextField() {
    // Links report their event text when clicked.
    addEventListener(events::Click, [this](Event& e) {
        // The cast is unchecked: a Click must be dispatched as a MouseEvent.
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

void TextField::prepareFonts() { FontFaces::shared(); }

TextField::~TextField() = default;

// Keeps a pointer, so the engine must outlive its use here. Dropping layout_ makes relayout()
// create one from the new engine.
void TextField::setEngine(const TextEngine& engine) {
    if (&engine == engine_) return;
    engine_ = &engine;
    layout_.reset();
    changed();
}

void TextField::changed() {
    dirty_ = true;
    markContentChanged();
}

void TextField::setText(const std::string& t) {
    // Equal text is no reason to stop while ranges remain, as setting plain text must also clear
    // them.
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

// Reads a small set of tags in one pass; other tags vanish while the text between them stays. A
// format or link is stored when its tag closes, with the range from the opening position to the
// current one, so a tag left open has no effect.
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
        // The name ends at a space or slash, so "br/" gives br and "/b" gives b.
        std::string name = tag.substr(closing ? 1 : 0, tag.find_first_of(" /", closing ? 1 : 0) - (closing ? 1 : 0));
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        if (name == "br") {
            text_ += "\n";
        } else if (name == "p") {
            if (!closing) {
                // The break goes before a paragraph, not after it: two paragraphs a and b give
                // "a\nb", with no empty line at either end.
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
                    // "event:open" is kept as "open"; other targets pass unchanged.
                    if (o.link.rfind("event:", 0) == 0) o.link = o.link.substr(6);
                }
                stack.push_back(o);
            } else {
                // Searches from the innermost tag outwards, so wrongly nested tags still find
                // their opening one.
                for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                    if (it->tag != name) continue;
                    int end = pos();
                    if (end > it->begin) {
                        if (name == "a")
                            links_.push_back({it->begin, end, it->link});
                        else
                            runs_.push_back({it->begin, end, it->fmt});
                    }
                    // next(it).base() is the forward iterator to the element it names; erasing
                    // just that one leaves inner tags open. The loop must end here, as the reverse
                    // iterators are no longer valid.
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

// Two negative bounds mean the whole text. Otherwise a negative begin means 0, and a negative or
// too large end means the end of the text, so (2, -1) formats from the third character on.
void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
    int n = length();
    if (begin < 0 && end < 0) {
        // The whole text: the format becomes part of the base, so later range formats sit on top.
        default_ = default_.merged(f);
        // The new format is merged over earlier ranges too, or their values would hide it.
        for (auto& r : runs_) {
            TextFormat keep = r.fmt;
            r.fmt = keep.merged(f);
        }
    } else {
        if (begin < 0) begin = 0;
        if (end < 0 || end > n) end = n;
        if (begin >= end) return;
        // Order counts: getTextFormat() merges the ranges in turn, so this one comes after older
        // ones.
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

// The byte where a character starts: in "aéb" character 2 starts at byte 3. An index equal to the
// length gives the text's size, as the end of a range needs.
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
    // Nothing is done while the layout is current, so a setter that alters what is read below has
    // to call changed().
    if (!dirty_ && layout_) return;
    if (!layout_) layout_ = makeTextLayout(*engine_);
    TextLayoutContent content;
    content.text = text_;
    content.family = default_.font.value_or("Noto Sans");
    content.size = default_.size.value_or(12);
    content.bold = default_.bold.value_or(false);
    content.color = default_.color.value_or(0);
    content.align = default_.align.value_or(TextAlign::Left);
    content.language = language_ == "root" ? "" : language_;
    content.singleParagraph = !multiline_;
    // -1 turns wrapping off. A box 100 wide leaves 96 between the margins, and a box narrower than
    // them still gives 1.
    content.wrapWidth = wordWrap_ ? std::max(1.0, boxW_ - 2 * kGutter) : -1;
    for (auto& r : runs_) {
        TextSpan span;
        span.begin = static_cast<std::size_t>(byteIndex(r.begin));
        span.end = static_cast<std::size_t>(byteIndex(r.end));
        span.format = r.fmt;
        // Alignment holds for the whole text and comes from default_.
        span.format.align.reset();
        content.spans.push_back(span);
    }
    for (auto& l : links_) {
        TextSpan span;
        span.begin = static_cast<std::size_t>(byteIndex(l.begin));
        span.end = static_cast<std::size_t>(byteIndex(l.end));
        span.underline = true;
        content.spans.push_back(span);
    }
    layout_->set(content);
    dirty_ = false;
}

double TextField::textWidth() const {
    relayout();
    return text_.empty() ? 0 : layout_->logicalExtents().width;
}

double TextField::textHeight() const {
    relayout();
    // OwnTextLayout gives an empty text a line with a height, so 0 is returned here instead.
    return text_.empty() ? 0 : layout_->logicalExtents().height;
}

const TextLayout& TextField::layout() const {
    relayout();
    return *layout_;
}

int TextField::numLines() const {
    relayout();
    return layout_->lineCount();
}

namespace {
// Without word wrap the layout aligns lines against the widest one; the block itself is placed in the box.
double blockOffset(TextAlign al, double box, double text) {
    if (al == TextAlign::Center) return (box - text) / 2;
    if (al == TextAlign::Right) return box - text;
    return 0;
}
}  // namespace

Rect TextField::getCharBoundaries(int index) const {
    if (index < 0 || index >= length()) return {};
    relayout();
    const Rect r = layout_->indexToPos(static_cast<std::size_t>(byteIndex(index)));
    double x = r.x, w = r.width;
    if (w < 0) x += w, w = -w;  // right-to-left characters
    return {blockLeft() + x, kGutter + r.y, w, r.height};
}

// With word wrap the layout has already aligned the lines against the box, and a second offset
// would shift them twice.
double TextField::blockLeft() const {
    double ox = kGutter;
    if (!wordWrap_) ox += blockOffset(default_.align.value_or(TextAlign::Left), boxW_ - 2 * kGutter, textWidth());
    return ox;
}

Rect TextField::inkBounds() const {
    if (text_.empty()) return {};
    relayout();
    const Rect ink = layout_->inkExtents();
    return {blockLeft() + ink.x, kGutter + ink.y, ink.width, ink.height};
}

// Walks the characters until one under the point lies in a link; eventText is left alone when the
// answer is false.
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
    // draw() takes the current point as its origin. cairo_clip() clears the path and the current
    // point with it, so this has to follow the clip.
    cairo_move_to(cr, blockLeft(), kGutter);
    layout_->draw(cr);
    cairo_restore(cr);
}

}  // namespace lullen::engine
