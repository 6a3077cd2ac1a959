#pragma once
// Reads the SVG subset the game's art uses into a Document. Anything outside the subset (another
// element, attribute, colour form, unit or reference) is refused with an error naming the file, the
// element and the attribute, so new art cannot silently draw differently from what its author saw.
#include <cstddef>
#include <string_view>

#include "engine/svg/SvgDocument.h"

namespace lullen::engine::svg {

/// Limits on what one drawing may hold, so a hostile or broken file cannot exhaust memory or stack.
struct ParseLimits {
    std::size_t maxBytes = 1 << 20;  ///< the text, in bytes
    int maxDepth = 32;               ///< nesting of elements below <svg>
    std::size_t maxNodes = 50000;    ///< elements
};

/// Parses SVG text; throws std::runtime_error starting with `name` on anything it does not accept.
/// The XML is read without network access, DTDs or entities.
Document parseSvg(std::string_view text, std::string_view name, const ParseLimits& limits = {});

}  // namespace lullen::engine::svg
