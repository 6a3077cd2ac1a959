/*
 * Turns a text and its formats into lines of shaped glyphs placed in pixels, then measures,
 * hit-tests and draws them. set() stores the content, spreads formats and underlines over the
 * bytes and cuts the text into paragraphs; layoutParagraph() wraps a paragraph, shapes its lines
 * and appends them to lines_; set() then aligns and stacks the lines. The const queries read what
 * set() left behind, and before it they give empty results. Offsets are UTF-8 bytes of the whole
 * text, and HarfBuzz lengths are in 1/1024 pixel.
 */
#include "engine/text/OwnTextLayout.h"

#include <cairo.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/text/BreakOpportunities.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextItems.h"

namespace lullen::engine {

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the line end at byte i (0 when none): "\r\n", "\n", "\r", U+2028 or U+2029.
std::size_t lineEndAt(const std::string& s, std::size_t i) {
    // The pair counts as one end of two bytes, or "a\r\nb" would gain an empty line between a and
    // b.
    if (s[i] == '\r') return i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
    if (s[i] == '\n') return 1;
    if (s.compare(i, 3, "\xE2\x80\xA8") == 0 || s.compare(i, 3, "\xE2\x80\xA9") == 0) return 3;
    return 0;
}

bool isSpaceByte(const std::string& s, std::size_t i) { return s[i] == ' ' || s[i] == '\t'; }

// Runs in visual order from their logical order and levels (the bidi algorithm's rule L2).
template <typename T>
void reorderByLevels(std::vector<T>& runs, const std::vector<int>& levels) {
    if (runs.empty()) return;
    std::vector<int> lv = levels;
    const int highest = *std::max_element(lv.begin(), lv.end());
    int lowestOdd = 255;
    for (int l : lv)
        if (l % 2) lowestOdd = std::min(lowestOdd, l);
    // From the highest level down to the lowest odd one, each stretch at that level or above is
    // reversed. Runs A B C D E with levels 0 1 2 2 1 become A B D C E at level 2 and A E C D B at
    // level 1.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (lv[i] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && lv[j] >= level) ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            // The levels turn with their runs, so lv[i] still belongs to runs[i] at the next lower
            // level.
            std::reverse(lv.begin() + static_cast<long>(i), lv.begin() + static_cast<long>(j));
            i = j;
        }
    }
}

// Code points in bytes [b, e) of s.
int codePoints(const std::string& s, std::size_t b, std::size_t e) {
    int n = 0;
    for (std::size_t i = b; i < e; ++i)
        if (!isContinuation(s[i])) ++n;
    // At least 1, as callers divide a cluster's width by this count.
    return std::max(1, n);
}

}  // namespace

OwnTextLayout::OwnTextLayout(FontFaces* faces) : faces_(faces ? faces : &FontFaces::shared()) {}

void OwnTextLayout::set(const TextLayoutContent& content) {
    content_ = content;
    if (content_.language == "root") content_.language.clear();
    formats_ = characterFormats(content_);
    underline_.assign(content_.text.size(), false);
    for (const TextSpan& s : content_.spans)
        if (s.underline)
            for (std::size_t b = s.begin; b < s.end && b < underline_.size(); ++b) underline_[b] = true;
    lines_.clear();
    const std::string& t = content_.text;
    std::size_t start = 0;
    if (!content_.singleParagraph) {
        for (std::size_t i = 0; i < t.size();) {
            const std::size_t end = lineEndAt(t, i);
            if (end == 0) {
                ++i;
                continue;
            }
            // The line end's bytes belong to no line: "a\r\nb" gives lines for bytes [0, 1) and
            // [3, 4).
            layoutParagraph(start, i);
            i += end;
            start = i;
        }
    }
    // Runs for an empty rest too, so an empty text has one line and "a\n" has two.
    layoutParagraph(start, t.size());

    // Alignment: against the wrap width, or without one against the widest line; a right-to-left
    // paragraph swaps left and right.
    double widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    const double box = content_.wrapWidth >= 0 ? std::max(1.0, content_.wrapWidth) : widest;
    double y = 0;
    for (Line& l : lines_) {
        TextAlign align = content_.align;
        // Must be read before l.x gets its real value below.
        if (l.x < 0 && align != TextAlign::Center)  // x < 0 marks a right-to-left paragraph here
            align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
        // Centred lines start half the free space in (in 1/1024 pixels), on a whole pixel when both
        // widths are whole pixels, as the desktop's layouts place them.
        const double free = box - l.width;
        const auto units = static_cast<long long>(std::llround(free * 1024)) / 2;
        const bool whole = box == std::floor(box) && l.width == std::floor(l.width);
        l.x = align == TextAlign::Left    ? 0
              : align == TextAlign::Right ? free
              : whole                     ? std::floor((units + 512) / 1024.0)
                                          : units / 1024.0;
        l.y = y;
        y += l.height;
    }
}

// Appends the lines of bytes [from, to), with x holding just the direction marker and y still
// unset. When wrapping, the text is shaped twice: once whole to measure it, then line by line for
// the glyphs that are kept.
void OwnTextLayout::layoutParagraph(std::size_t from, std::size_t to) {
    const std::string& t = content_.text;
    const ParagraphItems para = itemizeParagraph(content_, formats_, from, to, *faces_);

    // Where the paragraph's lines end: at the wrap width, at ICU's opportunities (inside a word that
    // is wider than a line, between its characters).
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    if (content_.wrapWidth >= 0 && from < to) {
        std::vector<double> width(to - from + 1, 0);  // per byte: the width of the cluster starting there
        for (const TextItem& item : para.items) {
            const ShapedRun r = shapeItem(item, t, from, to, content_.language);
            // Clusters are offsets in the whole text, hence the subtraction. Bytes inside a
            // cluster keep 0, so a sum over a byte range counts a cluster once, however many
            // glyphs it has.
            for (const ShapedGlyph& g : r.glyphs) width[g.cluster - from] += g.advance;
        }
        const std::string_view ptext(t.data() + from, to - from);
        const std::vector<bool> breaks = lineBreakOpportunities(ptext, content_.language);
        const std::vector<bool> graphemes = graphemeStarts(ptext);
        const double limit = std::max(1.0, content_.wrapWidth);
        std::size_t lineStart = 0;
        double lineWidth = 0, widthToBreak = 0;
        std::size_t lastBreak = 0;
        for (std::size_t b = 0; b < ptext.size();) {
            // One step is a whole grapheme, so the fallback break cannot part a letter from its
            // combining marks.
            std::size_t e = b + 1;
            while (e < ptext.size() && !graphemes[e]) ++e;
            double w = 0;
            for (std::size_t k = b; k < e; ++k) w += width[k];
            if (b > lineStart && breaks[b]) {
                lastBreak = b;
                widthToBreak = lineWidth;
            }
            const bool space = isSpaceByte(t, from + b);
            // Spaces may run over the limit without starting a line, and b > lineStart puts at
            // least one character on a line, however narrow the limit.
            if (!space && lineWidth + w > limit && b > lineStart) {
                const std::size_t at = lastBreak > lineStart ? lastBreak : b;
                ranges.push_back({from + lineStart, from + at});
                // What follows the break moves to the new line. With a limit of 50 and 10 pixels a
                // character, "aaa bbb" overflows at byte 5: the line ends at 4, widthToBreak is
                // 40, and the new line begins with 50 - 40 = 10.
                lineWidth = at == b ? 0 : lineWidth - widthToBreak;
                lineStart = at;
                lastBreak = lineStart;
                widthToBreak = 0;
            }
            lineWidth += w;
            b = e;
        }
        ranges.push_back({from + lineStart, to});
    } else {
        ranges.push_back({from, to});
    }

    for (auto [ls, le] : ranges) {
        Line line;
        line.start = ls;
        line.length = le - ls;
        std::vector<int> levels;
        for (const TextItem& item : para.items) {
            if (item.end <= ls || item.start >= le) continue;
            TextItem part = item;
            part.start = std::max(item.start, ls);
            part.end = std::min(item.end, le);
            // Shaping is done anew for the cut part, whose glyphs can differ from those measured
            // when a ligature or join spanned the break.
            line.runs.push_back({shapeItem(part, t, from, to, content_.language), 0, 0});
            levels.push_back(part.level);
        }
        // Runs sit on the baseline the line's first run's script uses (the ideographic one under a line
        // that starts in Chinese, Japanese or Korean), each font's own position of it aligned.
        if (!line.runs.empty() && line.runs.front().shaped.item.face) {
            const TextItem& lead = line.runs.front().shaped.item;
            const double leadBase =
                dominantBaseline(*lead.face, lead.size, lead.script, lead.script, content_.language);
            for (Run& r : line.runs)
                if (r.shaped.item.face && &r != &line.runs.front())
                    r.rise = leadBase - dominantBaseline(*r.shaped.item.face, r.shaped.item.size, lead.script,
                                                         r.shaped.item.script, content_.language);
        }
        // Must precede the loop below, which hands out x from left to right.
        reorderByLevels(line.runs, levels);
        double x = 0, ascent = 0, descent = 0;
        for (Run& r : line.runs) {
            r.x = x;
            x += r.shaped.width;
            // A run with ascent 10, descent 3 and rise 2 needs 12 above the baseline and 1 below.
            ascent = std::max(ascent, r.shaped.ascent + r.rise);
            descent = std::max(descent, r.shaped.descent - r.rise);
        }
        if (line.runs.empty()) {
            // An empty line is as high as text of the format at its position would be; past the
            // last byte the last format counts, and without a face the height stays 0.
            const TextFormat& f =
                ls < formats_.size() ? formats_[ls] : (formats_.empty() ? TextFormat{} : formats_.back());
            const FontFace* face = faces_->face(faces_->files().primary(f.bold.value_or(content_.bold), false));
            if (face) faceExtents(*face, usableFontSize(f.size.value_or(content_.size)), ascent, descent);
        }
        line.width = x;
        // A line ended by wrapping does not count the space it was broken at.
        // In a right-to-left run that space is at the line's left, where it hangs out of the line.
        if (le < to && le > ls && isSpaceByte(t, le - 1))
            for (const Run& r : line.runs)
                for (const ShapedGlyph& g : r.shaped.glyphs)
                    if (g.cluster == le - 1) {
                        // One space comes off the width, while its glyph stays in the run: "ab "
                        // at 10 pixels a character measures 20, not 30.
                        line.width -= g.advance;
                        if (r.shaped.item.level % 2)
                            for (Run& moved : line.runs) moved.x -= g.advance;
                    }
        line.ascent = ascent;
        line.height = ascent + descent;
        line.x = para.baseLevel % 2 ? -1 : 0;  // read by set() for the alignment
        lines_.push_back(std::move(line));
    }
}

std::vector<OwnTextLayout::Cluster> OwnTextLayout::clustersOf(const Run& run) {
    std::vector<Cluster> out;
    const auto& glyphs = run.shaped.glyphs;
    const bool rtl = run.shaped.item.level % 2 == 1;
    double x = run.x;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        if (!out.empty() && out.back().begin == glyphs[g].cluster) {
            out.back().width += glyphs[g].advance;
        } else {
            out.push_back({glyphs[g].cluster, 0, x, glyphs[g].advance, rtl});
        }
        x += glyphs[g].advance;
    }
    // A cluster's bytes run to the next cluster's start in logical order.
    std::vector<std::size_t> starts;
    for (const Cluster& c : out) starts.push_back(c.begin);
    // Right-to-left runs list clusters backwards. For starts 4, 2, 0 in a run ending at byte 6,
    // sorting gives cluster 4 the end 6, cluster 2 the end 4 and cluster 0 the end 2.
    std::sort(starts.begin(), starts.end());
    for (Cluster& c : out) {
        auto it = std::upper_bound(starts.begin(), starts.end(), c.begin);
        c.end = it == starts.end() ? run.shaped.item.end : *it;
    }
    return out;
}

Rect OwnTextLayout::logicalExtents() const {
    if (lines_.empty()) return {};
    // Starting from the first line's x rather than 0 lets a centred or right-aligned block report
    // its own left edge.
    double left = lines_.front().x, right = left, bottom = 0;
    for (const Line& l : lines_) {
        left = std::min(left, l.x);
        right = std::max(right, l.x + l.width);
        bottom = l.y + l.height;
    }
    return {left, 0, right - left, bottom};
}

Rect OwnTextLayout::inkExtents() const {
    Rect ink;
    for (const Line& l : lines_)
        for (const Run& r : l.runs) {
            if (!r.shaped.item.face) continue;
            hb_font_t* font = r.shaped.item.face->font(r.shaped.item.size);
            double x = l.x + r.x;
            for (const ShapedGlyph& g : r.shaped.glyphs) {
                hb_glyph_extents_t e{};
                if (hb_font_get_glyph_extents(font, g.id, &e) && e.width != 0 && e.height != 0) {
                    // HarfBuzz measures upwards from the baseline and gives a negative height:
                    // y_bearing 10240 and height -12288 are a box from 10 pixels above the
                    // baseline, 12 high.
                    const Rect box{x + g.xOffset + e.x_bearing / 1024.0,
                                   l.y + l.ascent - r.rise + g.yOffset - e.y_bearing / 1024.0, e.width / 1024.0,
                                   -e.height / 1024.0};
                    ink = ink.united(box);
                }
                x += g.advance;
            }
        }
    return ink;
}

std::vector<TextLine> OwnTextLayout::lines() const {
    std::vector<TextLine> out;
    for (const Line& l : lines_) out.push_back({l.start, l.length, {l.x, l.y, l.width, l.height}});
    return out;
}

// The box of the character holding byte b. In a right-to-left run x is its right edge and the
// width is negative, which TextField::getCharBoundaries() turns round.
Rect OwnTextLayout::indexToPos(std::size_t b) const {
    if (lines_.empty()) return {};
    const Line* line = &lines_.back();
    for (const Line& l : lines_)
        if (b < l.start + l.length || (b == l.start + l.length && &l == &lines_.back()) || b < l.start) {
            // A byte between lines is part of a line end and belongs to the line before it: in
            // "ab\ncd" byte 2 lies before the second line's start 3, so the first line is taken.
            line = b < l.start && &l != &lines_.front() ? &l - 1 : &l;
            break;
        }
    for (const Run& r : line->runs)
        for (const Cluster& c : clustersOf(r)) {
            if (b < c.begin || b >= c.end) continue;
            // Characters sharing a cluster get equal parts of its width. For a three-letter
            // ligature 18 pixels wide, per is 6, and the third letter has k = 2 and starts 12 in.
            const int n = codePoints(content_.text, c.begin, c.end);
            const int k = codePoints(content_.text, c.begin, b + 1) - 1;
            const double per = c.width / n;
            // The character's box is as high as its run's font, on the line's baseline.
            const double top = line->y + line->ascent - r.rise - r.shaped.ascent;
            const double height = r.shaped.ascent + r.shaped.descent;
            if (c.rtl) return {line->x + c.x + c.width - k * per, top, -per, height};
            return {line->x + c.x + k * per, top, per, height};
        }
    // A line end, or a byte past the text: the end of its line.
    return {line->x + line->width, line->y, 0, line->height};
}

std::optional<std::size_t> OwnTextLayout::xyToIndex(Point p) const {
    for (const Line& l : lines_) {
        if (p.y < l.y || p.y >= l.y + l.height) continue;
        // This also drops points on the space that hangs out of a wrapped line.
        if (p.x < l.x || p.x >= l.x + l.width) return std::nullopt;
        for (const Run& r : l.runs)
            for (const Cluster& c : clustersOf(r)) {
                const double x = p.x - l.x;
                if (x < c.x || x >= c.x + c.width) continue;
                const int n = codePoints(content_.text, c.begin, c.end);
                int k = static_cast<int>((x - c.x) / (c.width / n));
                // In right-to-left text the leftmost part is the last character: of three, k = 0
                // becomes 2.
                if (c.rtl) k = n - 1 - k;
                std::size_t at = c.begin;
                for (int i = 0; i < k && at < c.end; ++i) {
                    ++at;
                    while (at < c.end && isContinuation(content_.text[at])) ++at;
                }
                return at;
            }
        return std::nullopt;
    }
    return std::nullopt;
}

// One entry for a byte of text: a character's share of its cluster sits at its first byte, while
// continuation bytes and line ends stay 0.
std::vector<double> OwnTextLayout::characterWidths() const {
    std::vector<double> out(content_.text.size(), 0);
    for (const Line& l : lines_)
        for (const Run& r : l.runs)
            for (const Cluster& c : clustersOf(r)) {
                const double per = c.width / codePoints(content_.text, c.begin, c.end);
                for (std::size_t b = c.begin; b < c.end && b < out.size(); ++b)
                    if (!isContinuation(content_.text[b])) out[b] += per;
            }
    return out;
}

std::vector<std::pair<std::string, int>> OwnTextLayout::runFaces() const {
    std::vector<std::pair<std::string, int>> out;
    for (const Line& l : lines_)
        for (const Run& r : l.runs)
            if (r.shaped.item.face) out.emplace_back(r.shaped.item.face->path(), r.shaped.item.face->index());
    return out;
}

void OwnTextLayout::draw(cairo_t* cr) const {
    if (lines_.empty()) return;
    double ox = 0, oy = 0;
    // The current point is the layout's top left corner; without one it is (0, 0).
    if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &ox, &oy);
    cairo_save(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    std::vector<cairo_glyph_t> glyphs;
    for (const Line& l : lines_) {
        const double baseline = oy + l.y + l.ascent;
        for (const Run& r : l.runs) {
            const FontFace* face = r.shaped.item.face;
            if (!face) continue;
            const double base = baseline - r.rise;
            cairo_set_font_face(cr, face->cairoFace());
            cairo_set_font_size(cr, r.shaped.item.size);
            // Glyphs go out in groups of one colour.
            double x = ox + l.x + r.x;
            std::uint32_t colour = 0;
            // Paints what is waiting in the colour it was collected under, so it must run before
            // colour changes. 0xFF8000 becomes red 1, green 128/255 and blue 0.
            auto flush = [&] {
                if (glyphs.empty()) return;
                cairo_set_source_rgb(cr, ((colour >> 16) & 255) / 255.0, ((colour >> 8) & 255) / 255.0,
                                     (colour & 255) / 255.0);
                cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
                glyphs.clear();
            };
            for (const ShapedGlyph& g : r.shaped.glyphs) {
                const std::uint32_t c =
                    g.cluster < formats_.size() ? formats_[g.cluster].color.value_or(content_.color) : content_.color;
                if (!glyphs.empty() && c != colour) flush();
                colour = c;
                glyphs.push_back({g.id, x + g.xOffset, base + g.yOffset});
                x += g.advance;
            }
            // The rest must go out before the next run sets another font.
            flush();
            // Underlines under the clusters that have one, in their colour.
            hb_position_t offset = 0, thickness = 0;
            hb_font_t* font = face->font(r.shaped.item.size);
            // Where the font names no underline, it goes a tenth of the font scale below the
            // baseline and is a twentieth thick. The offset is positive upwards, hence the
            // subtraction from base.
            if (!hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_UNDERLINE_OFFSET, &offset))
                offset = -fontScale(r.shaped.item.size) / 10;
            if (!hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_UNDERLINE_SIZE, &thickness) || thickness <= 0)
                thickness = fontScale(r.shaped.item.size) / 20;
            for (const Cluster& c : clustersOf(r)) {
                // The cluster's first byte decides, so a ligature is underlined whole or not at
                // all.
                if (c.begin >= underline_.size() || !underline_[c.begin]) continue;
                const std::uint32_t col = formats_[c.begin].color.value_or(content_.color);
                cairo_set_source_rgb(cr, ((col >> 16) & 255) / 255.0, ((col >> 8) & 255) / 255.0, (col & 255) / 255.0);
                cairo_rectangle(cr, ox + l.x + c.x, base - offset / 1024.0, c.width, thickness / 1024.0);
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
}

}  // namespace lullen::engine
