#include "game/localization/TextFitter.h"

#include <pango/pango.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/localization/TextCase.h"

namespace lullen::game {

namespace {

// Whether a user-perceived character ends a line by itself (Pango starts a new paragraph or line).
bool isLineEnd(std::string_view ch) {
    return ch == "\n" || ch == "\r" || ch == "\r\n" || ch == "\xE2\x80\xA8" || ch == "\xE2\x80\xA9";
}

// The width test of the counting: the measured width times the factor, truncated, against the box.
bool overflows(double width, double factor, double boxWidth) {
    return static_cast<double>(static_cast<long long>(width * factor)) > boxWidth;
}

void putText(engine::TextField& field, std::string_view text, const engine::TextFormat& format) {
    field.setText(std::string(text));
    field.setTextFormat(format);
}

std::string cacheKey(std::string_view text, const engine::TextField& field, const FitRequest& r) {
    std::string key;
    key.reserve(text.size() + 96);
    auto add = [&key](const std::string& s) {
        key += s;
        key += '\x1F';
    };
    add(std::string(text));
    add(std::to_string(field.width()));
    add(std::to_string(field.height()));
    add(std::to_string(r.maxLine));
    add(std::to_string(r.startSize));
    add(std::to_string(r.widthFactor));
    add(r.format.font.value_or(field.getTextFormat(0).font.value_or("")));
    add(r.format.bold.value_or(field.getTextFormat(0).bold.value_or(false)) ? "b" : "r");
    return key;
}

}  // namespace

TextFitter::TextFitter(FitMethod method) : method_(method) { scratch_.setMultiline(true); }

double TextFitter::measure(std::string_view text, const engine::TextFormat& format) {
    putText(scratch_, text, format);
    return scratch_.textWidth();
}

FitResult TextFitter::fit(engine::TextField& field, std::string_view text, const FitRequest& request) {
    field.setMultiline(true);
    field.setWordWrap(false);
    engine::TextFormat format = request.format;

    std::string key;
    if (method_ == FitMethod::Fast) {
        key = cacheKey(text, field, request);
        if (auto it = cache_.find(key); it != cache_.end()) {
            ++hits_;
            format.size = appliedFontSize(it->second.size);
            putText(field, it->second.text, format);
            last_ = it->second;
            return it->second;
        }
        ++misses_;
    }

    const double boxW = std::trunc(field.width());
    const double boxH = std::trunc(field.height());
    const double factor = request.widthFactor;
    FitResult r;
    r.lines = 10000;
    r.size = request.startSize;
    while (r.lines > request.maxLine || field.textHeight() + 5 > boxH || field.textWidth() * factor + 5 > boxW) {
        field.setText(std::string(text));
        if (++r.tries > kMaxTries) break;
        r.size -= 1;
        format.size = appliedFontSize(r.size);
        field.setTextFormat(format);
        r.lines = countAndBreakLines(field, format, factor);
    }
    r.text = field.text();
    if (method_ == FitMethod::Fast) cache_.emplace(std::move(key), r);
    last_ = r;
    return r;
}

int TextFitter::countAndBreakLines(engine::TextField& field, const engine::TextFormat& format, double widthFactor) {
    return method_ == FitMethod::Fast ? countFast(field, format, widthFactor)
                                      : countStraightforward(field, format, widthFactor);
}

int TextFitter::countStraightforward(engine::TextField& field, const engine::TextFormat& format, double factor) {
    const std::string text = field.text();
    field.setText("");
    const double boxW = field.width();
    putText(field, text, format);
    int lines = 1;
    if (!overflows(field.textWidth(), factor, boxW)) return 1;

    const auto bounds = graphemeBoundaries(text);
    std::string built;
    for (std::size_t j = 0; j + 1 < bounds.size(); ++j) {
        std::string_view ch(text.data() + bounds[j], bounds[j + 1] - bounds[j]);
        built += ch;
        putText(field, built, format);
        if (!overflows(field.textWidth(), factor, boxW)) continue;
        ++lines;
        if (auto space = built.rfind(' '); space != std::string::npos) {
            built[space] = '\n';
        } else {
            built.resize(built.size() - ch.size());
            built += '\n';
            lines += 1000;
        }
    }
    putText(field, built, format);
    return lines;
}

int TextFitter::countFast(engine::TextField& field, const engine::TextFormat& format, double factor) {
    const std::string text = field.text();
    const double boxW = field.width();  // the box does not depend on the text
    putText(field, text, format);
    int lines = 1;
    if (!overflows(field.textWidth(), factor, boxW)) return 1;

    if (boundsText_ != text) {  // every size of one fit breaks the same text
        boundsText_ = text;
        bounds_ = graphemeBoundaries(text);
    }
    const auto& bounds = bounds_;
    // The field's layout of the whole text (laid out just now for the width test) gives the width of any
    // part of a line as the extent of its characters there. Kerning and joining forms at the cuts can make
    // a part laid out alone differ slightly from the same part inside the line, so near the limit the
    // exact text is laid out as the plain way does; far from it the extent decides. Lines of a laid-out
    // text are independent paragraphs, so the text built so far overflows exactly when its current line
    // does or one of its finished lines does, and only the current line needs laying out.
    PangoLayout* layout = field.layout();
    const double margin = appliedFontSize(static_cast<int>(format.size.value_or(12))) * factor / 8 + 1;
    auto extent = [&](std::size_t from, std::size_t to) {
        int lineNo = 0, x = 0;
        pango_layout_index_to_line_x(layout, static_cast<int>(from), FALSE, &lineNo, &x);
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, lineNo);
        if (!line) return 0.0;
        int* ranges = nullptr;
        int n = 0;
        pango_layout_line_get_x_ranges(line, static_cast<int>(from), static_cast<int>(to), &ranges, &n);
        double w = 0;
        for (int k = 0; k < n; ++k) w += ranges[2 * k + 1] - ranges[2 * k];
        g_free(ranges);
        return w / PANGO_SCALE;
    };

    // Some texts' character extents do not add up to the laid-out width (a Devanagari line can end wider
    // than its clusters' ranges): for such a text only exact layouts decide.
    const bool extentsAddUp =
        text.find('\n') != std::string::npos || std::abs(extent(0, text.size()) - field.textWidth()) < 0.5;

    std::string built;
    std::size_t lineStartBuilt = 0;  // byte offset in `built` after its last line break
    std::size_t lineStartText = 0;   // byte offset in `text` where the current line's characters begin
    bool earlierOverflow = false;    // whether the finished lines already overflow
    auto finishedOverflow = [&] {
        return lineStartBuilt > 0 &&
               overflows(measure(std::string_view(built).substr(0, lineStartBuilt), format), factor, boxW);
    };

    for (std::size_t j = 0; j + 1 < bounds.size(); ++j) {
        std::string_view ch(text.data() + bounds[j], bounds[j + 1] - bounds[j]);
        built += ch;
        bool over;
        if (earlierOverflow) {
            over = true;
        } else if (isLineEnd(ch)) {
            over = overflows(measure(built, format), factor, boxW);
        } else {
            const double approx = extent(lineStartText, bounds[j + 1]) * factor;
            over = !extentsAddUp || std::abs(approx - boxW) <= margin
                       ? overflows(measure(std::string_view(built).substr(lineStartBuilt), format), factor, boxW)
                       : approx > boxW;
        }
        if (over) {
            ++lines;
            if (auto space = built.rfind(' '); space != std::string::npos) {
                built[space] = '\n';
                if (space >= lineStartBuilt) {
                    // The finished line is a prefix that was tested and fitted: the finished lines still fit.
                    lineStartText += space - lineStartBuilt + 1;
                    lineStartBuilt = space + 1;
                } else {
                    // A space of a finished line was broken: the current line stays as it is.
                    earlierOverflow = finishedOverflow();
                }
            } else {
                // The finished line is the prefix before this character, which fitted.
                built.resize(built.size() - ch.size());
                built += '\n';
                lines += 1000;
                lineStartBuilt = built.size();
                lineStartText = bounds[j + 1];
            }
        } else if (isLineEnd(ch)) {
            lineStartBuilt = built.size();
            lineStartText = bounds[j + 1];
        }
    }
    putText(field, built, format);
    return lines;
}

}  // namespace lullen::game
