// Fits a text into a text field's box: shrinks the font step by step and breaks lines at spaces (and,
// in scripts written without spaces, where the language's rules allow) until the text fits the box
// and a line limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/TextField.h"
#include "engine/text/TextFormat.h"

namespace lullen::game {

/// How lines are counted and broken for each size tried.
enum class FitMethod {
    /// Lays the growing text out again after every character (the plain, slow way; the reference).
    Straightforward,
    /// Measures every prefix of a line from the character widths of one layout of the whole text, lays
    /// out the exact line only where a prefix comes close to the limit, and remembers fitted results;
    /// gives identical results, in time linear in the text's length for each size.
    Fast,
};

/// What one fit asks for.
struct FitRequest {
    /// Most lines the text may take (not clamped: below 1 nothing fits and all tries are spent).
    int maxLine = 1;
    /// One more than the first size tried.
    int startSize = 13;
    /// 1.1 for fields squeezed horizontally to 80 % or 75 %, else 1; measured widths are multiplied by it.
    double widthFactor = 1;
    /// The format every try applies to the whole text (its size is replaced by the size tried).
    engine::TextFormat format;
    /// The ICU locale whose line-break rules apply inside scripts written without spaces ("" for root).
    std::string locale;
};

/// Where a fit ended.
struct FitResult {
    /// The text left in the field (with the line breaks the fit put in).
    std::string text;
    /// The last size tried (applied to the whole text).
    int size = 0;
    /// Line count of the last count (10000 when no size was tried).
    int lines = 0;
    /// Sizes tried; 101 means the fit gave up and left the text unbroken at the last size.
    int tries = 0;
};

/// Runs fits on fields. Holds a scratch field for measuring and, in the fast method, a cache of results
/// keyed by everything a fit depends on (text, box, limits, start size, width factor, font).
class TextFitter {
public:
    /// Most sizes a fit tries before it gives up.
    static constexpr int kMaxTries = 100;
    /// Most characters a fit takes: no field can show more legibly, so a longer text is cut to this
    /// many user-perceived characters before fitting (with one log line).
    static constexpr std::size_t kMaxCharacters = 1000;

    explicit TextFitter(FitMethod method = FitMethod::Fast);

    FitMethod method() const { return method_; }
    void setMethod(FitMethod m) { method_ = m; }

    /// Fits `text` into `field` (multi-line, no word wrap: line breaks come from the fit) and leaves it
    /// there at the size found; the field's box is taken in its parent's units as its width and height.
    /// When the result has a last line of one word that the line before can share, the last two lines
    /// are balanced (same size and line count).
    FitResult fit(engine::TextField& field, std::string_view text, const FitRequest& request);

    /// Counts and breaks the field's current text at format `format` (one size); leaves the broken text
    /// in the field and returns the line count, plus 1000 for every word that was too long for a line.
    int countAndBreakLines(engine::TextField& field, const engine::TextFormat& format, double widthFactor,
                           const std::string& locale = "");

    /// Layouts made to measure a part of a text since construction (the fast method's per-line checks).
    std::size_t exactMeasures() const { return exactMeasures_; }

    /// The result of the last fit (from the cache or computed).
    const FitResult& lastResult() const { return last_; }

    /// Forgets every remembered result.
    void clearCache() { cache_.clear(); }
    /// Fits answered from the cache, and fits computed, since construction.
    std::size_t cacheHits() const { return hits_; }
    std::size_t cacheMisses() const { return misses_; }

private:
    /// The characters of a text and the places where a line may break without a space.
    struct TextBreaks {
        std::string text, locale;
        std::vector<std::size_t> bounds;  // grapheme boundaries
        std::vector<bool> insertBefore;   // per character: a line may start with it, no space before it
    };
    const TextBreaks& breaksOf(const std::string& text, const std::string& locale);
    int countStraightforward(engine::TextField& field, const engine::TextFormat& format, double widthFactor,
                             const TextBreaks& breaks);
    int countFast(engine::TextField& field, const engine::TextFormat& format, double widthFactor,
                  const TextBreaks& breaks);
    double measure(std::string_view text, const engine::TextFormat& format);
    void balanceLastLines(engine::TextField& field, const std::string& text, const FitRequest& request,
                          const engine::TextFormat& format, FitResult& r);

    FitMethod method_;
    engine::TextField scratch_;
    std::unordered_map<std::string, FitResult> cache_;
    TextBreaks breaks_;           // of the text fitted last
    std::vector<double> prefix_;  // scratch: summed character widths of one layout, per byte offset
    std::size_t hits_ = 0, misses_ = 0, exactMeasures_ = 0;
    FitResult last_;
};

/// The size every try applies for a size number (a fit may count below 1; the font stays at 1).
inline double appliedFontSize(int size) { return size < 1 ? 1.0 : static_cast<double>(size); }

}  // namespace lullen::game
