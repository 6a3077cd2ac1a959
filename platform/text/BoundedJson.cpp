/*
 * Scans a text once for its size and bracket depth. Only a text that passes goes on to the
 * nlohmann parser, which is told not to throw, so either refusal reaches the caller as a discarded
 * value.
 */
#include "platform/text/BoundedJson.h"

namespace lullen::platform {

bool jsonWithinBounds(std::string_view text, std::size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) return false;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

nlohmann::json parseJsonAnswer(std::string_view text) {
    if (!jsonWithinBounds(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace lullen::platform
