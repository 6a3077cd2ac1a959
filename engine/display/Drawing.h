#pragma once
// Vector drawings that shapes show: library art (SVG) and plain rectangles (hit areas, panels).
#include <cstdint>
#include <memory>

#include "engine/display/Geometry.h"

typedef struct _cairo cairo_t;

namespace lullen::engine {

/// An immutable vector drawing in local units, shared by every shape that shows it.
class Drawing {
public:
    virtual ~Drawing() = default;
    /// The area the drawing covers.
    virtual Rect bounds() const = 0;
    /// Paints the drawing in local units.
    virtual void paint(cairo_t* cr) const = 0;
    /// Whether a local point is on a painted (not fully transparent) part.
    virtual bool contains(Point p) const = 0;
};

/// A filled rectangle, optionally with rounded corners and an outline.
class RectDrawing final : public Drawing {
public:
    struct Style {
        std::uint32_t fill = 0xFFFFFF;  ///< 0xRRGGBB
        double fillAlpha = 1;
        double radius = 0;
        std::uint32_t line = 0;
        double lineWidth = 0;  ///< 0: no outline
    };
    RectDrawing(Rect r, Style s) : rect_(r), style_(s) {}
    Rect bounds() const override;
    void paint(cairo_t* cr) const override;
    bool contains(Point p) const override { return rect_.contains(p.x, p.y); }
    const Style& style() const { return style_; }

private:
    Rect rect_;
    Style style_;
};

}  // namespace lullen::engine
