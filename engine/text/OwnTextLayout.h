#pragma once
// The text layout of our own: paragraphs itemised by bidi level, script and font (TextItems), shaped
// by HarfBuzz (TextShaping), wrapped at ICU's line-break opportunities (BreakOpportunities) and drawn
// with Cairo from the same font files on every build (FontFiles).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/text/TextShaping.h"

namespace lullen::engine {

class FontFaces;

/// A TextLayout of HarfBuzz, FriBidi and ICU over fixed font files.
class OwnTextLayout : public TextLayout {
public:
    /// A layout over the run's shared faces, or over `faces` (which must outlive it).
    explicit OwnTextLayout(FontFaces* faces = nullptr);

    const TextEngine& engine() const override { return ownTextEngine(); }
    void set(const TextLayoutContent& content) override;
    Rect logicalExtents() const override;
    Rect inkExtents() const override;
    std::vector<TextLine> lines() const override;
    Rect indexToPos(std::size_t byteIndex) const override;
    std::optional<std::size_t> xyToIndex(Point p) const override;
    std::vector<double> characterWidths() const override;
    void draw(cairo_t* cr) const override;

    /// The font file and face index of every run, in visual order line by line (for tests).
    std::vector<std::pair<std::string, int>> runFaces() const;

private:
    struct Run {
        ShapedRun shaped;
        double x = 0;     // of its left edge in the line
        double rise = 0;  // how far its baseline sits above the line's
    };
    struct Line {
        std::size_t start = 0, length = 0;
        std::vector<Run> runs;  // visual order
        double x = 0, y = 0, width = 0, height = 0, ascent = 0;
    };
    /// A cluster of a run: its bytes and its box along the line.
    struct Cluster {
        std::size_t begin, end;
        double x, width;
        bool rtl;
    };
    static std::vector<Cluster> clustersOf(const Run& run);
    void layoutParagraph(std::size_t from, std::size_t to);

    FontFaces* faces_;
    TextLayoutContent content_;
    std::vector<TextFormat> formats_;
    std::vector<bool> underline_;
    std::vector<Line> lines_;
};

}  // namespace lullen::engine
