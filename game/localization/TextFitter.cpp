#include "game/localization/TextFitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "game/localization/LineBreaks.h"
#include "game/localization/TableText.h"
#include "game/localization/TextCase.h"
#include "platform/log/Log.h"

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
    add(r.locale);
    add(field.engine().name);
    return key;
}

// The language a text field is given for a locale: set for languages with scripts of their own, so that
// the whole text takes one set of fonts (and Japanese and Chinese characters their own forms); the
// languages written in Latin, Cyrillic or Greek share the runtime's default, and with it its fonts.
std::string fontLanguage(const std::string& locale) {
    const std::string lang = locale.substr(0, locale.find_first_of("_-"));
    for (const char* own : {"ja", "zh", "ko", "th", "hi", "ar", "he", "fa", "ur", "bn", "ta"})
        if (lang == own) return lang;
    return "";
}

// The text cut to at most `limit` user-perceived characters (never inside one).
std::string_view capped(std::string_view text, std::size_t limit) {
    if (countCharacters(text) <= limit) return text;
    // Graphemes hold at least one code point: the first `limit` code points, plus a few for the last
    // grapheme's marks, hold the first `limit` graphemes.
    std::size_t end = 0, points = 0;
    while (end < text.size() && points < limit + 32) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++points;
    }
    const auto b = graphemeBoundaries(text.substr(0, end));
    return text.substr(0, b[std::min(limit, b.size() - 1)]);
}

// Builds the broken text one character at a time, the same way for both methods: when the caller
// finds that the text built so far overflows, the line breaks at the last place it may (the last
// space, or inside the current line where a script without spaces allows it), or, with no such
// place, before the character just added, which is dropped and costs 1000 lines.
class LineBuilder {
public:
    /// What a break did to the lines.
    enum class Break {
        InLine,       // the current line was split; its first part is a finished line
        EarlierLine,  // a space of a finished line was broken; the current line is as it was
        Forced,       // the current line ended before the character just added, which was dropped
    };

    explicit LineBuilder(const std::string& text, const std::vector<std::size_t>& bounds,
                         const std::vector<bool>& insertBefore)
        : text_(text), bounds_(bounds), insertBefore_(insertBefore) {
        built.reserve(text.size() + 64);
    }

    std::string_view ch(std::size_t j) const {
        return std::string_view(text_.data() + bounds_[j], bounds_[j + 1] - bounds_[j]);
    }

    void append(std::size_t j) {
        const auto c = ch(j);
        if (c == " ") spaces_.push_back({built.size(), bounds_[j]});
        built += c;
    }

    Break breakLine(std::size_t j) {
        ++lines;
        const std::size_t beforeChar = built.size() - ch(j).size();
        const bool insertHere = insert_ && insert_->built > lineStartBuilt && insert_->built <= beforeChar &&
                                (spaces_.empty() || insert_->built > spaces_.back().built);
        if (insertHere) {
            built.insert(insert_->built, 1, '\n');
            lastBreak = insert_->built;
            lineStartBuilt = insert_->built + 1;
            lineStartText = insert_->text;
            insert_.reset();
            return Break::InLine;
        }
        if (!spaces_.empty()) {
            const Place space = spaces_.back();
            spaces_.pop_back();
            built[space.built] = '\n';
            lastBreak = space.built;
            if (space.built >= lineStartBuilt) {
                lineStartBuilt = space.built + 1;
                lineStartText = space.text + 1;
                if (insert_ && insert_->built <= space.built) insert_.reset();
                return Break::InLine;
            }
            return Break::EarlierLine;
        }
        built.resize(beforeChar);
        lastBreak = built.size();
        built += '\n';
        lines += 1000;
        lineStartBuilt = built.size();
        lineStartText = bounds_[j + 1];
        insert_.reset();
        return Break::Forced;
    }

    /// Notes what follows character j: a new line after a line end, or a place to break before j + 1.
    void afterChar(std::size_t j) {
        if (isLineEnd(ch(j))) {
            lineStartBuilt = built.size();
            lineStartText = bounds_[j + 1];
            insert_.reset();
        } else if (j + 2 < bounds_.size() && insertBefore_[j + 1]) {
            insert_ = Place{built.size(), bounds_[j + 1]};
        }
    }

    std::string built;
    int lines = 1;
    std::size_t lineStartBuilt = 0;  // byte offset in `built` where the current line begins
    std::size_t lineStartText = 0;   // byte offset in the text where the current line's characters begin
    std::size_t lastBreak = 0;       // byte offset in `built` of the line break put in last

private:
    struct Place {
        std::size_t built, text;
    };
    const std::string& text_;
    const std::vector<std::size_t>& bounds_;
    const std::vector<bool>& insertBefore_;
    std::vector<Place> spaces_;    // the spaces not broken yet, in order
    std::optional<Place> insert_;  // the last place in the current line where a break may be put in
};

// Sums the logical widths of the laid-out text's characters: prefix[b] is the width of the text before
// byte b, for b at a character's start.
void sumCharacterWidths(const engine::TextLayout& layout, std::vector<double>& prefix) {
    const std::vector<double> widths = layout.characterWidths();
    prefix.assign(widths.size() + 1, 0);
    for (std::size_t b = 0; b < widths.size(); ++b) prefix[b + 1] = prefix[b] + widths[b];
}

// Whether every line's character widths add up to its laid-out width, so that the sums can stand
// for the width of a part of a line.
bool widthsAddUp(const engine::TextLayout& layout, const std::vector<double>& prefix) {
    for (const engine::TextLine& line : layout.lines()) {
        const std::size_t from = std::min(prefix.size() - 1, line.start);
        const std::size_t to = std::min(prefix.size() - 1, line.start + line.length);
        if (std::abs(prefix[to] - prefix[from] - line.box.width) > 0.5) return false;
    }
    return true;
}

}  // namespace

TextFitter::TextFitter(FitMethod method) : method_(method) { scratch_.setMultiline(true); }

double TextFitter::measure(std::string_view text, const engine::TextFormat& format) {
    ++exactMeasures_;
    putText(scratch_, text, format);
    return scratch_.textWidth();
}

const TextFitter::TextBreaks& TextFitter::breaksOf(const std::string& text, const std::string& locale) {
    if (breaks_.text == text && breaks_.locale == locale && !breaks_.bounds.empty()) return breaks_;
    breaks_.text = text;
    breaks_.locale = locale;
    breaks_.bounds = graphemeBoundaries(text);
    breaks_.insertBefore.assign(breaks_.bounds.size(), false);
    std::size_t j = 0;
    for (std::size_t at : breaksWithoutSpace(text, locale)) {
        while (j < breaks_.bounds.size() && breaks_.bounds[j] < at) ++j;
        if (j < breaks_.bounds.size() && breaks_.bounds[j] == at) breaks_.insertBefore[j] = true;
    }
    return breaks_;
}

FitResult TextFitter::fit(engine::TextField& field, std::string_view wholeText, const FitRequest& request) {
    field.setMultiline(true);
    field.setWordWrap(false);
    // The language picks the fonts (one set of fallbacks for the whole text) and the glyph forms.
    const std::string language = fontLanguage(request.locale);
    field.setLanguage(language);
    scratch_.setLanguage(language);
    scratch_.setEngine(field.engine());  // parts are measured by the engine that lays out the whole
    engine::TextFormat format = request.format;

    const std::string_view text = capped(wholeText, kMaxCharacters);
    if (text.size() < wholeText.size())
        platform::log("TextFitter", "a text of " + std::to_string(countCharacters(wholeText)) +
                                        " characters was cut to its first " + std::to_string(kMaxCharacters) +
                                        " before fitting");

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
        r.lines = countAndBreakLines(field, format, factor, request.locale);
    }
    r.text = field.text();
    balanceLastLines(field, std::string(text), request, format, r);
    if (method_ == FitMethod::Fast) cache_.emplace(std::move(key), r);
    last_ = r;
    return r;
}

void TextFitter::balanceLastLines(engine::TextField& field, const std::string& text, const FitRequest& request,
                                  const engine::TextFormat& format, FitResult& r) {
    if (r.tries > kMaxTries || r.lines < 2 || r.lines >= 1000 || r.lines > request.maxLine) return;
    const std::string& R = r.text;
    const std::size_t lastNl = R.rfind('\n');
    if (lastNl == std::string::npos) return;

    // Where each byte of the result comes from in the text: -1 for a line break the fit put in, the
    // text's space for one that replaced a space.
    const auto& breaks = breaksOf(text, request.locale);
    std::vector<bool> insertByte(text.size() + 1, false);
    for (std::size_t j = 0; j < breaks.bounds.size(); ++j)
        if (breaks.insertBefore[j]) insertByte[breaks.bounds[j]] = true;
    std::vector<long> from(R.size(), -1);
    for (std::size_t i = 0, k = 0; k < R.size(); ++k) {
        if (i < text.size() && R[k] == text[i]) {
            from[k] = static_cast<long>(i++);
        } else if (R[k] == '\n' && i < text.size() && text[i] == ' ') {
            from[k] = static_cast<long>(i++);
        } else if (R[k] != '\n') {
            return;  // a character was dropped: no balancing
        }
    }
    // The last break must be one the fit put in, not one of the text's own.
    if (from[lastNl] >= 0 && text[static_cast<std::size_t>(from[lastNl])] != ' ') return;
    const bool lastWasSpace = from[lastNl] >= 0;
    const std::size_t lineStart = [&] {
        const std::size_t p = lastNl == 0 ? std::string::npos : R.rfind('\n', lastNl - 1);
        return p == std::string::npos ? 0 : p + 1;
    }();
    auto mayBreakAt = [&](std::size_t k) {  // a break replacing R[k] (a space) or put in before it
        return R[k] == ' ' || (from[k] >= 0 && insertByte[static_cast<std::size_t>(from[k])]);
    };
    for (std::size_t k = lastNl + 2; k < R.size(); ++k)
        if (mayBreakAt(k)) return;  // the last line holds more than one word

    const double boxW = std::trunc(field.width());
    const double factor = request.widthFactor;
    auto fitsBlock = [&](double w) { return !(w * factor + 5 > boxW); };
    const std::string tail = (lastWasSpace ? " " : "") + R.substr(lastNl + 1);
    std::optional<std::string> best;
    double bestWidth = 0;
    for (std::size_t k = lastNl; k-- > lineStart + 1;) {
        if (!mayBreakAt(k)) continue;
        const bool space = R[k] == ' ';
        const std::string first = R.substr(lineStart, k - lineStart);
        const std::string second = R.substr(space ? k + 1 : k, lastNl - (space ? k + 1 : k)) + tail;
        const double w2 = measure(second, format);
        if (!fitsBlock(w2)) break;  // moving more words down only makes the last line longer
        const double w = std::max(measure(first, format), w2);
        if (fitsBlock(w) && (!best || w < bestWidth)) {
            best = R.substr(0, lineStart) + first + "\n" + second;
            bestWidth = w;
        }
    }
    // Only a more even pair of lines is taken: the wider of the two must get narrower.
    if (!best || bestWidth >= std::max(measure(R.substr(lineStart, lastNl - lineStart), format),
                                       measure(R.substr(lastNl + 1), format)))
        return;
    putText(field, *best, format);
    if (field.textHeight() + 5 > std::trunc(field.height()) || !fitsBlock(field.textWidth())) {
        putText(field, R, format);
        return;
    }
    r.text = *best;
}

int TextFitter::countAndBreakLines(engine::TextField& field, const engine::TextFormat& format, double widthFactor,
                                   const std::string& locale) {
    const auto& breaks = breaksOf(field.text(), locale);
    return method_ == FitMethod::Fast ? countFast(field, format, widthFactor, breaks)
                                      : countStraightforward(field, format, widthFactor, breaks);
}

int TextFitter::countStraightforward(engine::TextField& field, const engine::TextFormat& format, double factor,
                                     const TextBreaks& breaks) {
    const std::string text = field.text();
    field.setText("");
    const double boxW = field.width();
    putText(field, text, format);
    if (!overflows(field.textWidth(), factor, boxW)) return 1;

    LineBuilder b(text, breaks.bounds, breaks.insertBefore);
    for (std::size_t j = 0; j + 1 < breaks.bounds.size(); ++j) {
        b.append(j);
        putText(field, b.built, format);
        if (overflows(field.textWidth(), factor, boxW)) b.breakLine(j);
        b.afterChar(j);
    }
    putText(field, b.built, format);
    return b.lines;
}

int TextFitter::countFast(engine::TextField& field, const engine::TextFormat& format, double factor,
                          const TextBreaks& breaks) {
    const std::string text = field.text();
    const double boxW = field.width();  // the box does not depend on the text
    putText(field, text, format);
    if (!overflows(field.textWidth(), factor, boxW)) return 1;

    // The field's layout of the whole text (laid out just now for the width test) gives the width of any
    // part of a line as the sum of its characters' widths there. Kerning and joining forms at the cuts
    // can make a part laid out alone differ slightly from the same part inside the line, so near the
    // limit the exact line is laid out as the plain way does; far from it the sum decides. Lines of a
    // laid-out text are independent paragraphs, so the text built so far overflows exactly when one of
    // its lines does: the finished lines' results are kept, and only the current line is laid out.
    const engine::TextLayout& layout = field.layout();
    sumCharacterWidths(layout, prefix_);
    const bool sumsHold = widthsAddUp(layout, prefix_);
    const double margin = appliedFontSize(static_cast<int>(format.size.value_or(12))) * factor / 8 + 1;
    auto extent = [&](std::size_t from, std::size_t to) { return prefix_[to] - prefix_[from]; };

    LineBuilder b(text, breaks.bounds, breaks.insertBefore);
    std::set<std::size_t> overStarts;  // where the finished lines that overflow begin in `built`
    auto lineOverflows = [&](std::size_t from, std::size_t to) {
        return overflows(measure(std::string_view(b.built).substr(from, to - from), format), factor, boxW);
    };
    // Records a finished line [from, to) of `built`: known to fit, or measured.
    auto finishLine = [&](std::size_t from, std::size_t to, bool knownToFit) {
        if (!knownToFit && lineOverflows(from, to)) overStarts.insert(from);
    };
    bool currentFits = true;  // whether the current line as built is known to fit

    for (std::size_t j = 0; j + 1 < breaks.bounds.size(); ++j) {
        const std::string_view ch = b.ch(j);
        const std::size_t oldStart = b.lineStartBuilt;
        const bool fittedBefore = currentFits;
        b.append(j);
        bool over;
        bool measuredLine = false;
        if (!overStarts.empty()) {
            over = true;
        } else if (isLineEnd(ch)) {
            over = lineOverflows(b.lineStartBuilt, b.built.size());
            measuredLine = true;
        } else {
            const double approx = extent(b.lineStartText, breaks.bounds[j + 1]) * factor;
            over = !sumsHold || std::abs(approx - boxW) <= margin ? lineOverflows(b.lineStartBuilt, b.built.size())
                                                                  : approx > boxW;
            measuredLine = true;
        }
        if (measuredLine)
            currentFits = !over;
        else if (!isLineEnd(ch))
            currentFits = false;  // the line grew without being measured
        std::optional<LineBuilder::Break> broke;
        if (over) {
            broke = b.breakLine(j);
            switch (*broke) {
                case LineBuilder::Break::InLine:
                    // The finished line is a part of the line before this character.
                    finishLine(oldStart, b.lastBreak, fittedBefore);
                    currentFits = false;
                    break;
                case LineBuilder::Break::Forced:
                    finishLine(oldStart, b.lastBreak, fittedBefore);
                    currentFits = true;  // empty
                    break;
                case LineBuilder::Break::EarlierLine: {
                    // One finished line became two: only they need measuring again.
                    const std::size_t at = b.lastBreak;
                    const std::size_t prev = at == 0 ? std::string::npos : b.built.rfind('\n', at - 1);
                    const std::size_t start = prev == std::string::npos ? 0 : prev + 1;
                    const std::size_t end = b.built.find('\n', at + 1);
                    overStarts.erase(start);
                    finishLine(start, at, false);
                    finishLine(at + 1, end, false);
                    break;
                }
            }
        }
        if (isLineEnd(ch)) {
            // The line ends here; its result is known only if it was measured and not broken since.
            if (broke != LineBuilder::Break::Forced)
                finishLine(b.lineStartBuilt, b.built.size() - ch.size(), !broke && currentFits);
            currentFits = true;
        }
        b.afterChar(j);
    }
    putText(field, b.built, format);
    return b.lines;
}

}  // namespace lullen::game
