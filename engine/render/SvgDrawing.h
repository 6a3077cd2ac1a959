#pragma once
// Library art: one SVG file, parsed once into drawing nodes and drawn with Cairo in the file's own
// user units (its viewBox), so the drawing's (0, 0) is the symbol's registration point. The parsed
// form is small (about the size of the text) and is kept for the drawing's life.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Drawing.h"
#include "engine/svg/SvgDocument.h"

namespace lullen::engine {

/// An SVG drawing; shared by every shape that shows it.
class SvgDrawing final : public Drawing {
public:
    /// Loads an SVG file; throws std::runtime_error naming the file and what is wrong (a file larger
    /// than the parser's limit is refused before it is read whole).
    static std::shared_ptr<SvgDrawing> load(const std::string& path);
    /// Parses SVG text (`name` is used in messages).
    static std::shared_ptr<SvgDrawing> parse(const std::string& svg, const std::string& name);

    Rect bounds() const override { return doc_.viewBox; }
    void paint(cairo_t* cr) const override;
    bool contains(Point p) const override;
    /// The parsed form (for tests and measurements).
    const svg::Document& document() const { return doc_; }

private:
    explicit SvgDrawing(svg::Document doc) : doc_(std::move(doc)) {}
    void buildMask() const;
    svg::Document doc_;
    // A coarse coverage mask for hit tests: one byte per cell of maskCell_ units, drawn on the
    // first hit test (most art is never hit-tested, and drawing every mask slows the start).
    mutable std::vector<unsigned char> mask_;
    mutable int maskW_ = 0, maskH_ = 0;
    mutable double maskCell_ = 0;  ///< units per cell
};

}  // namespace lullen::engine
