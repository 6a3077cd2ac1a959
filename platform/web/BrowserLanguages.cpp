/*
 * Carries the page's language list into C++ as one C string, filtered and joined in JavaScript,
 * then split here into tags in the same order. The character filter also keeps line feeds out of a
 * tag, so the split can't break one apart.
 */
#include "platform/web/BrowserLanguages.h"

#include <emscripten.h>

#include <cstdlib>

namespace lullen::platform::web {

namespace {

// The tags joined by line feeds, in memory the caller frees; tags holding anything but letters, digits and
// hyphens are left out.
// clang-format off
EM_JS(char*, languageLines, (), {
    var list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                     : [navigator.language || ""];
    var kept = [];
    for (var i = 0; i < list.length && kept.length < 16; i++) {
        var tag = String(list[i]);
        var plain = tag.length > 0 && tag.length <= 35;
        for (var j = 0; j < tag.length; j++) {
            var c = tag.charAt(j);
            if (!((c >= "a" && c <= "z") || (c >= "A" && c <= "Z") || (c >= "0" && c <= "9") || c == "-"))
                plain = false;
        }
        // An empty tag is not plain, so a browser that names no language yields an empty text and
        // no tags.
        if (plain) kept.push(tag);
    }
    var text = kept.join(String.fromCharCode(10));
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

}  // namespace

std::vector<std::string> browserLanguages() {
    std::vector<std::string> tags;
    char* lines = languageLines();
    if (!lines) return tags;
    std::string text(lines);
    // text already holds its own copy, so the buffer from _malloc can go.
    std::free(lines);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last tag has no line feed after it.
        if (end == std::string::npos) end = text.size();
        if (end > start) tags.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return tags;
}

}  // namespace lullen::platform::web
