/*
 * Finds where text may be broken, as one flag per byte of UTF-8 plus one for the end. Both public
 * functions create an ICU iterator for the call and hand it to boundaries(), which falls back to
 * code points when there is none.
 */
#include "engine/text/BreakOpportunities.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <memory>

namespace lullen::engine {

namespace {

icu::Locale localeOf(const std::string& language) {
    if (language.empty()) return icu::Locale::getRoot();
    // ICU's locale ids join their parts with underscores: "pt-BR" becomes "pt_BR".
    std::string id = language;
    for (char& c : id)
        if (c == '-') c = '_';
    return icu::Locale(id.c_str());
}

// Marks every boundary an iterator finds in the text.
std::vector<bool> boundaries(std::string_view utf8, icu::BreakIterator* it) {
    std::vector<bool> out(utf8.size() + 1, false);
    out[utf8.size()] = true;
    if (!it) {
        // Continuation bytes have the form 10xxxxxx, so in C3 A9 only C3 is marked.
        for (std::size_t i = 0; i < utf8.size(); ++i) out[i] = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        out[0] = false;
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (U_FAILURE(status)) return out;
    it->setText(ut, status);
    // Over a UTF-8 UText the boundaries are byte offsets, usable as indices directly. next()
    // starts past offset 0, which therefore stays unmarked; graphemeStarts sets it itself.
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next())
        if (b > 0 && static_cast<std::size_t>(b) <= utf8.size()) out[static_cast<std::size_t>(b)] = true;
    utext_close(ut);
    return out;
}

}  // namespace

std::vector<bool> lineBreakOpportunities(std::string_view utf8, const std::string& language) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createLineInstance(localeOf(language), status));
    return boundaries(utf8, U_SUCCESS(status) ? it.get() : nullptr);
}

std::vector<bool> graphemeStarts(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::vector<bool> out = boundaries(utf8, U_SUCCESS(status) ? it.get() : nullptr);
    out[0] = true;
    return out;
}

}  // namespace lullen::engine
