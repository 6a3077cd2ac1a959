#include "platform/text/TextCap.h"

namespace lullen::platform {

namespace {

// The byte after the character that starts at `at`.
std::size_t nextCharacter(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

}  // namespace

std::string capText(std::string_view text, std::size_t maxCodePoints) {
    if (maxCodePoints == 0) return {};
    // Quick answer for the common case: a text no longer in bytes than the limit is short enough.
    if (text.size() <= maxCodePoints) return std::string(text);
    std::size_t at = 0, count = 0, keep = 0;
    while (at < text.size()) {
        if (count == maxCodePoints - 1) keep = at;
        at = nextCharacter(text, at);
        if (++count > maxCodePoints) return std::string(text.substr(0, keep)) + "\xE2\x80\xA6";
    }
    return std::string(text);
}

}  // namespace lullen::platform
