/*
 * Turns a task into a sentence: ICU spells its numbers out, and the words replace the markers of a
 * template. When ICU reports a failure or gives no text, the digits are used instead.
 */
#include "game/parentgate/GateWording.h"

#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <memory>

namespace lullen::game {

std::string spellOutNumber(int n, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(locale.c_str()), status);
    if (U_FAILURE(status)) return std::to_string(n);
    icu::UnicodeString words;
    format.format(static_cast<int32_t>(n), words);
    std::string out;
    words.toUTF8String(out);
    return out.empty() ? std::to_string(n) : out;
}

std::string fillGateTemplate(std::string_view sentence, const std::string& first, const std::string& second) {
    std::string out;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        // Only {0} and {1} are markers; other braces are copied as they stand. The bound on i + 2
        // keeps a template that ends in "{0" from being read past its end.
        if (sentence[i] == '{' && i + 2 < sentence.size() && sentence[i + 2] == '}' &&
            (sentence[i + 1] == '0' || sentence[i + 1] == '1')) {
            out += sentence[i + 1] == '0' ? first : second;
            i += 2;
            continue;
        }
        out += sentence[i];
    }
    return out;
}

std::string gateTaskSentence(const GateTask& task, std::string_view typeNumber, std::string_view times,
                             const std::string& locale) {
    // The second text stays empty here, so a "{1}" in this template would turn into nothing.
    if (task.kind == GateTask::Kind::TypeNumber) return fillGateTemplate(typeNumber, spellOutNumber(task.a, locale));
    return fillGateTemplate(times, spellOutNumber(task.a, locale), spellOutNumber(task.b, locale));
}

}  // namespace lullen::game
