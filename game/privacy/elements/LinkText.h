// How a popup text with a link is read: the shown text, where the link words stand, their format and
// the link's command list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lullen::game {

/// The format applied to a link's words.
struct LinkFormat {
    std::uint32_t color = 0;  ///< 0xRRGGBB
    int size = 0;             ///< 0: the text's own size
    bool underline = false;
    bool operator==(const LinkFormat&) const = default;
};

/// A text read by the link rule.
struct LinkText {
    std::string shown;                   ///< the text without the first link's tag
    bool hasLink = false;                ///< whether a link was found
    int linkBegin = 0, linkEnd = 0;      ///< the link words in `shown`, as code-point indices [begin, end)
    LinkFormat format;                   ///< the link words' format
    std::optional<std::string> onPress;  ///< the link's command list
};

/// Reads `text` by the link rule. Only the first "<a" counts: its words run from the first ">" after it to
/// the first "</a>" (to the text's end when there is none), and the tag is dropped; a later "<a" is shown as
/// it is. The attributes "color=" (eight characters, e.g. 0xFF8000), "underline=1", "textSize=" (digits) and
/// "onPress=[...]" are looked for anywhere in the whole text. The link format starts from `baseColor` and
/// `baseSize` (the element's format; 0 for an unset part). A text without "<a", or with no ">" after it, is
/// shown as it is, without a link.
LinkText readLinkText(std::string_view text, std::uint32_t baseColor, int baseSize);

/// The number of code points in a UTF-8 text.
int codePointCount(std::string_view utf8);

}  // namespace lullen::game
