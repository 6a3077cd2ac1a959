/*
 * Builds encoded form text pair by pair through percentEncode, and reuses it for the diagnostic
 * line of a POST.
 */
#include "platform/net/HttpRequestDescription.h"

namespace lullen::platform {

std::string percentEncode(std::string_view text, std::string_view alsoKeep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so byte 0xC3 gives the indexes 12 and 3 and comes out as %C3; a signed char could
    // index hex with a negative number.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || alsoKeep.find(static_cast<char>(c)) != alsoKeep.npos;
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string encodeForm(const FormFields& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        // An '&' or '=' inside a name or value becomes %26 or %3D, so it can't be taken for a
        // separator.
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

std::string requestText(const HttpRequestDescription& request) {
    if (request.method == HttpMethod::Get) return "GET " + request.url;
    return "POST " + request.url + " " + encodeForm(request.form);
}

}  // namespace lullen::platform
