// The privacy page's HTML as markup and as formatted text: paragraphs, line breaks, bold and styled links.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextLayout.h"

namespace lullen::game {

/// A link of the page: its address and where its words are in the markup's plain text (bytes).
struct PolicyLink {
    std::string href;
    std::size_t begin = 0, end = 0;
};

/// The page as markup, its plain text, the plain text's formats (bytes) and its links.
struct PolicyMarkup {
    std::string markup;
    std::string plainText;
    std::vector<engine::TextSpan> spans;
    std::vector<PolicyLink> links;
};

/// Parses `html` with libxml2's HTML parser (forgiving, no network) and writes Pango's markup language and the same as
/// spans of the plain text: blocks end in line breaks, <br> breaks a line, <b>/<strong> and headings are bold, <i>/<em>
/// italic, links bold in `linkColour` ("#RRGGBB"); scripts, styles and the head are left out; white space collapses as
/// a browser would. Anything the parser can't use yields empty markup.
PolicyMarkup policyHtmlToMarkup(std::string_view html, std::string_view linkColour);

}  // namespace lullen::game
