#include "game/localization/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>

namespace lullen::game {

namespace {

// Scripts whose words are not separated by spaces, and the punctuation written with them.
bool writtenWithoutSpaces(UChar32 c) {
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return true;  // CJK and full-width marks
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(c, &status)) {
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_BOPOMOFO:
        case USCRIPT_THAI:
        case USCRIPT_LAO:
        case USCRIPT_KHMER:
        case USCRIPT_MYANMAR:
        case USCRIPT_YI:
            return true;
        default:
            // The long vowel mark and the iteration marks are shared by kana and kanji.
            return c == 0x30FC || c == 0x30FD || c == 0x30FE || c == 0x309D || c == 0x309E;
    }
}

// Chinese and Japanese characters, which the line rules allow to break between any two: there the
// break is also asked to fall between words (ICU's dictionary), so a word is not split when a line
// can end elsewhere.
bool chineseOrJapanese(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || c == 0x30FC;
}

UChar32 codePointAt(std::string_view s, std::size_t at) {
    UChar32 c = 0;
    auto i = static_cast<int32_t>(at);
    U8_NEXT(s.data(), i, static_cast<int32_t>(s.size()), c);
    return c;
}

UChar32 codePointBefore(std::string_view s, std::size_t at) {
    UChar32 c = 0;
    auto i = static_cast<int32_t>(at);
    U8_PREV(s.data(), 0, i, c);
    return c;
}

}  // namespace

std::vector<std::size_t> breaksWithoutSpace(std::string_view utf8, const std::string& icuLocale) {
    std::vector<std::size_t> out;
    if (utf8.size() < 2) return out;
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createLineInstance(icu::Locale(icuLocale.empty() ? "root" : icuLocale.c_str()), status));
    if (U_FAILURE(status) || !it) {
        if (ut) utext_close(ut);
        return out;  // without ICU's rules lines break at spaces only
    }
    it->setText(ut, status);
    // Japanese lines do not start with a small kana or a long vowel mark.
    const bool japanese = icuLocale.rfind("ja", 0) == 0;
    std::unique_ptr<icu::BreakIterator> strict;
    if (japanese) {
        UErrorCode s2 = U_ZERO_ERROR;
        strict.reset(icu::BreakIterator::createLineInstance(icu::Locale("ja@lb=strict"), s2));
        if (U_SUCCESS(s2) && strict) {
            strict->setText(ut, s2);
        } else {
            strict.reset();
        }
    }
    UErrorCode s3 = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale(icuLocale.empty() ? "root" : icuLocale.c_str()), s3));
    UText* wordText = nullptr;
    if (U_SUCCESS(s3) && words) {
        wordText = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &s3);
        words->setText(wordText, s3);
    }
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE && b < static_cast<int32_t>(utf8.size());
         b = it->next()) {
        const auto at = static_cast<std::size_t>(b);
        const UChar32 before = codePointBefore(utf8, at);
        if (before == ' ' || before == '\t' || before == '\n' || before == '\r' || before == 0x2028 ||
            before == 0x2029 || before == 0x3000)
            continue;
        const UChar32 after = codePointAt(utf8, at);
        if (!writtenWithoutSpaces(before) && !writtenWithoutSpaces(after)) continue;
        if (strict && !strict->isBoundary(b)) continue;
        if (words && U_SUCCESS(s3) && chineseOrJapanese(before) && chineseOrJapanese(after) && !words->isBoundary(b))
            continue;
        out.push_back(at);
    }
    if (wordText) utext_close(wordText);
    utext_close(ut);
    return out;
}

}  // namespace lullen::game
