// Feeds arbitrary bytes to the privacy page's cleaning and to its HTML-to-markup step, as a downloaded page.
#include <pango/pango.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/privacy/PolicyCleaning.h"
#include "game/privacy/PolicyMarkup.h"

using namespace lullen::game;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    const std::string cleaned = cleanPolicyText(page);
    if (cleaned.size() > page.size()) __builtin_trap();  // the cleaning only ever takes away
    for (const std::string* html : {&page, &cleaned}) {
        const PolicyMarkup m = policyHtmlToMarkup(*html, "#FF9715");
        // The markup is what Pango takes, and its text is the plain text the links count in.
        char* text = nullptr;
        if (!pango_parse_markup(m.markup.c_str(), static_cast<int>(m.markup.size()), 0, nullptr, &text, nullptr,
                                nullptr))
            __builtin_trap();
        const bool same = m.plainText == text;
        g_free(text);
        if (!same) __builtin_trap();
        for (const PolicyLink& l : m.links)
            if (l.begin >= l.end || l.end > m.plainText.size()) __builtin_trap();
    }
    return 0;
}
