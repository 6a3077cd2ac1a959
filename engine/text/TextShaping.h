#pragma once
// Shaping one run of the own text engine with HarfBuzz: glyphs and their positions in pixels, rounded
// to whole pixels as the desktop's layouts round them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextItems.h"

namespace lullen::engine {

/// One glyph: its index in the face, its advance and offset (pixels, y down) and the byte its cluster
/// starts at in the layout's text.
struct ShapedGlyph {
    unsigned id = 0;
    double advance = 0, xOffset = 0, yOffset = 0;
    std::size_t cluster = 0;
};

/// A shaped run: its glyphs in visual order, its width, and its font's ascent and descent.
struct ShapedRun {
    TextItem item;
    std::vector<ShapedGlyph> glyphs;
    double width = 0, ascent = 0, descent = 0;
};

/// Shapes the item's bytes of `text`, with the paragraph [paragraphStart, paragraphEnd) around it as
/// context (so that joining forms see their neighbours) in BCP 47 `language`.
ShapedRun shapeItem(const TextItem& item, std::string_view text, std::size_t paragraphStart, std::size_t paragraphEnd,
                    const std::string& language);

/// The height above the alphabetic baseline (pixels) of the baseline that lines led by a run of ISO
/// 15924 script `lineScript` align their runs on (ideographic for Chinese, Japanese and Korean, hanging
/// for Devanagari, else the alphabetic one), in `face` at `size` for a run of `runScript`.
double dominantBaseline(const FontFace& face, double size, const std::string& lineScript, const std::string& runScript,
                        const std::string& language);

/// A face's ascent and descent (pixels, both positive) at a size.
void faceExtents(const FontFace& face, double size, double& ascent, double& descent);

}  // namespace lullen::engine
