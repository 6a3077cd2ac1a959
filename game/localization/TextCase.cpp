#include "game/localization/TextCase.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>

#include <memory>

namespace lullen::game {

std::vector<std::size_t> graphemeBoundaries(std::string_view utf8) {
    // Offset 0 is always present, so empty text gives {0} and a loop over pairs of neighbours does
    // nothing.
    std::vector<std::size_t> out{0};
    if (utf8.empty()) return out;
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // Without ICU's rules fall back to code points, which never split a UTF-8 sequence.
        if (ut) utext_close(ut);
        // For "aé" (61 C3 A9) this adds 1, skips the continuation byte at 2, and the size 3 is
        // added after the loop, giving {0, 1, 3}.
        for (std::size_t i = 1; i < utf8.size(); ++i)
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) out.push_back(i);
        out.push_back(utf8.size());
        return out;
    }
    // The UText refers to the caller's bytes without copying them, and the iterator reads through
    // it, so it is closed only after the loop.
    it->setText(ut, status);
    // With a UTF-8 UText the iterator's indices are byte offsets.
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next())
        out.push_back(static_cast<std::size_t>(b));
    utext_close(ut);
    // Guarantees the closing offset even if the iteration stopped early, without adding it twice.
    if (out.back() != utf8.size()) out.push_back(utf8.size());
    return out;
}

namespace {

std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

icu::UnicodeString fromUtf8(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

}  // namespace

std::string toUpperCase(std::string_view utf8, const std::string& icuLocale) {
    // Greek is written in capitals without its accents whatever the reader's language (a Greek game title
    // in an English menu too), so runs of Greek take Greek rules and the rest the locale's.
    icu::UnicodeString s = fromUtf8(utf8);
    const icu::Locale locale(icuLocale.c_str()), greek("el");
    icu::UnicodeString out;
    int32_t runStart = 0;
    bool runGreek = false;
    auto flush = [&](int32_t end) {
        if (end <= runStart) return;
        icu::UnicodeString part(s, runStart, end - runStart);
        part.toUpper(runGreek ? greek : locale);
        out += part;
        runStart = end;
    };
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(s.char32At(i), &status);
        if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED) continue;  // stays with its run
        const bool greekHere = script == USCRIPT_GREEK;
        if (greekHere != runGreek) {
            flush(i);
            runGreek = greekHere;
        }
    }
    flush(s.length());
    return toUtf8(out);
}

std::string toLowerCase(std::string_view utf8, const std::string& icuLocale) {
    icu::UnicodeString s = fromUtf8(utf8);
    s.toLower(icu::Locale(icuLocale.c_str()));
    return toUtf8(s);
}

std::string raiseFirstLetters(std::string_view utf8, bool allWords, const std::string& icuLocale) {
    // Walk user-perceived characters of " " + text, raising each one that follows a space.
    std::string padded = " " + std::string(utf8);
    const auto b = graphemeBoundaries(padded);
    std::string out;
    bool raised = false;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        std::string_view ch(padded.data() + b[i], b[i + 1] - b[i]);
        bool afterSpace = i > 0 && padded.compare(b[i - 1], b[i] - b[i - 1], " ") == 0;
        if (afterSpace && ch != " " && (allWords || !raised)) {
            // A capital that begins a word keeps its accent (Greek "Έλα"); title case says so.
            icu::UnicodeString letter = fromUtf8(ch);
            letter.toTitle(nullptr, icu::Locale(icuLocale.c_str()), U_TITLECASE_NO_LOWERCASE);
            out += toUtf8(letter);
            raised = true;
        } else {
            out += ch;
        }
    }
    return out.substr(1);
}

std::string applyCaseMode(std::string_view utf8, std::string_view mode, const std::string& icuLocale) {
    // Names are compared whole and case-sensitively, so "caseUpFirstAll" cannot be caught by the
    // tests for its shorter prefixes.
    if (mode == "caseUp") return toUpperCase(utf8, icuLocale);
    if (mode == "caseLow") return toLowerCase(utf8, icuLocale);
    if (mode == "caseUpFirst") return raiseFirstLetters(utf8, false, icuLocale);
    if (mode == "caseUpFirstAll") return raiseFirstLetters(utf8, true, icuLocale);
    return std::string(utf8);
}

}  // namespace lullen::game
