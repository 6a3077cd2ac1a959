#pragma once
// The text layout served by Pango over the system's fontconfig: the reference the comparison tests and
// benchmarks check the game's own engine against (the game itself links none of it).
#include "engine/text/TextLayout.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;

namespace lullen::engine {

/// A TextLayout laid out by Pango; a text made of the game's languages' characters takes the small
/// font set of GameFonts, any other text the system's fonts.
class PangoTextLayout : public TextLayout {
public:
    PangoTextLayout();
    ~PangoTextLayout() override;
    PangoTextLayout(const PangoTextLayout&) = delete;
    PangoTextLayout& operator=(const PangoTextLayout&) = delete;

    /// Creates the font map every Pango layout shares now (fontconfig sets up on a thread of its own).
    static void prepareFonts();

    const TextEngine& engine() const override;
    void set(const TextLayoutContent& content) override;
    Rect logicalExtents() const override;
    Rect inkExtents() const override;
    std::vector<TextLine> lines() const override;
    Rect indexToPos(std::size_t byteIndex) const override;
    std::optional<std::size_t> xyToIndex(Point p) const override;
    std::vector<double> characterWidths() const override;
    void draw(cairo_t* cr) const override;

    /// The Pango layout itself, for tests that look at the fonts Pango chose.
    PangoLayout* pangoLayout() const { return layout_; }
    /// The context on the system's own font map (with the layouts' rendering options) that texts
    /// outside the small font set lay out in.
    static PangoContext* systemContext();

private:
    PangoLayout* layout_ = nullptr;
};

/// Pango's text engine ("pango").
const TextEngine& pangoTextEngine();

}  // namespace lullen::engine
