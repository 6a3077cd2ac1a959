#pragma once
// A laid-out paragraph text, behind one interface that text engines serve: the game's own (HarfBuzz
// shaping, FriBidi, ICU line breaking, FreeType faces drawn by Cairo) and Pango, the reference that the
// comparison tests check it against (engine/text/pango, linked only by them).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/text/TextFormat.h"

typedef struct _cairo cairo_t;

namespace lullen::engine {

class TextLayout;

/// A text engine: its name and how it makes an empty layout. Engines are compared by address.
struct TextEngine {
    const char* name;
    std::unique_ptr<TextLayout> (*make)();
};

/// The game's text engine ("own"), the one text fields use unless told otherwise.
const TextEngine& ownTextEngine();

/// Formats on bytes [begin, end) of the text; unset members leave the base alone.
struct TextSpan {
    std::size_t begin = 0, end = 0;
    TextFormat format;
    bool underline = false;
};

/// Everything a layout is made from.
struct TextLayoutContent {
    /// UTF-8 text; a line end ("\n", "\r\n", U+2029) starts a new paragraph unless `singleParagraph`.
    std::string text;
    std::string family = "Noto Sans";
    double size = 12;
    bool bold = false;
    std::uint32_t color = 0;  ///< 0xRRGGBB
    TextAlign align = TextAlign::Left;
    /// BCP 47 or ICU code picking fonts, glyph forms and line-break rules ("" or "root": none).
    std::string language;
    /// Line ends are drawn as glyphs rather than starting new lines.
    bool singleParagraph = false;
    /// Lines wrap at word boundaries (inside a word when one is too long) to this width; below 0 none.
    double wrapWidth = -1;
    std::vector<TextSpan> spans;
};

/// One laid-out line: its bytes in the text and its logical box in layout units.
struct TextLine {
    std::size_t start = 0, length = 0;
    Rect box;
};

/// A laid-out text. Positions are layout units (the text's pixel sizes) from the top left of the layout.
class TextLayout {
public:
    virtual ~TextLayout() = default;

    /// The engine that made it.
    virtual const TextEngine& engine() const = 0;
    /// Lays out `content` (replacing what was laid out before).
    virtual void set(const TextLayoutContent& content) = 0;

    /// The logical box of all lines (line heights from the fonts' ascent and descent).
    virtual Rect logicalExtents() const = 0;
    /// The box of the drawn glyphs' ink.
    virtual Rect inkExtents() const = 0;
    /// The lines, top to bottom.
    virtual std::vector<TextLine> lines() const = 0;
    int lineCount() const { return static_cast<int>(lines().size()); }
    /// The logical box of the character starting at `byteIndex` (width below 0 for a right-to-left one).
    virtual Rect indexToPos(std::size_t byteIndex) const = 0;
    /// The byte index of the character under a point, or none when the point is outside the lines.
    virtual std::optional<std::size_t> xyToIndex(Point p) const = 0;
    /// Each character's logical width where it is laid out, at its first byte (0 at other bytes), so
    /// that sums give the width of a part of a line; a cluster's width is shared by its characters.
    virtual std::vector<double> characterWidths() const = 0;
    /// Draws the layout with its top left at the current point.
    virtual void draw(cairo_t* cr) const = 0;
};

/// A new, empty layout made by `engine`.
inline std::unique_ptr<TextLayout> makeTextLayout(const TextEngine& engine = ownTextEngine()) { return engine.make(); }

}  // namespace lullen::engine
