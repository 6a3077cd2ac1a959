/*
 * Splits a popup text around its first link tag and collects the link's word range, format and
 * commands. Text without a complete opening tag leaves through the early returns with `shown`
 * equal to the input. Otherwise the text is cut into three parts around the tag, and the
 * attributes are then read from the raw input.
 */
#include "game/privacy/elements/LinkText.h"

#include <cmath>

#include "game/privacy/ConsentValue.h"

namespace lullen::game {

int codePointCount(std::string_view s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "é" is C3 A9 and counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

LinkText readLinkText(std::string_view text, std::uint32_t baseColor, int baseSize) {
    LinkText out;
    out.shown = std::string(text);
    const std::size_t open = text.find("<a");
    if (open == std::string_view::npos) return out;
    const std::size_t gt = text.find('>', open);
    if (gt == std::string_view::npos) return out;
    const std::size_t close = text.find("</a>", gt + 1);
    const std::string_view before = text.substr(0, open);
    const std::string_view words =
        text.substr(gt + 1, close == std::string_view::npos ? std::string_view::npos : close - gt - 1);
    const std::string_view after = close == std::string_view::npos ? std::string_view() : text.substr(close + 4);
    out.shown = std::string(before) + std::string(words) + std::string(after);
    out.hasLink = true;
    // For "See <a>terms</a>" the part before is "See ", so the range is [4, 9).
    out.linkBegin = codePointCount(before);
    out.linkEnd = out.linkBegin + codePointCount(words);
    out.format = LinkFormat{baseColor, baseSize, false};

    // Fewer than eight characters after "color=" leave `baseColor` in place.
    if (const std::size_t at = text.find("color="); at != std::string_view::npos && text.size() - at - 6 >= 8) {
        const double n = textToNumber(text.substr(at + 6, 8));
        // A negative or non-finite number gives black, not `baseColor`; the mask keeps the low 24
        // bits.
        out.format.color = std::isfinite(n) && n >= 0 ? static_cast<std::uint32_t>(numberToInteger(n)) & 0xFFFFFF : 0;
    }
    if (const std::size_t at = text.find("underline="); at != std::string_view::npos && at + 10 < text.size())
        out.format.underline = text[at + 10] == '1';
    if (const std::size_t at = text.find("textSize="); at != std::string_view::npos) {
        std::size_t end = at + 9;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
        if (end > at + 9) out.format.size = numberToInteger(textToNumber(text.substr(at + 9, end - at - 9)));
    }
    if (const std::size_t at = text.find("onPress=["); at != std::string_view::npos) {
        const std::size_t end = text.find(']', at + 9);
        // "onPress=[]" gives an empty list, which differs from the unset value of a text without
        // the attribute.
        out.onPress =
            std::string(text.substr(at + 9, end == std::string_view::npos ? std::string_view::npos : end - at - 9));
    }
    return out;
}

}  // namespace lullen::game
