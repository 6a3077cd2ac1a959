#pragma once
// Library art: one SVG file drawn through librsvg, in the file's own user units (its viewBox), so
// the drawing's (0, 0) is the symbol's registration point. The text is kept and parsed again when
// it must be painted; the parsed documents of the drawings painted last are kept (ParsedSvgCache).
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Drawing.h"

namespace lullen::engine {

/// An SVG drawing; shared by every shape that shows it.
class SvgDrawing final : public Drawing {
public:
    /// Loads an SVG file, parsing it once to check it; throws std::runtime_error naming the file and
    /// what is wrong.
    static std::shared_ptr<SvgDrawing> load(const std::string& path);
    /// Parses SVG text (`name` is used in messages).
    static std::shared_ptr<SvgDrawing> parse(const std::string& svg, const std::string& name);
    ~SvgDrawing() override;

    Rect bounds() const override { return box_; }
    void paint(cairo_t* cr) const override;
    bool contains(Point p) const override;

private:
    SvgDrawing() = default;
    void buildMask() const;
    std::string source_;
    Rect box_;
    // A coarse coverage mask for hit tests: one byte per cell of kMaskCell units, drawn on the
    // first hit test (most art is never hit-tested, and drawing every mask slows the start).
    mutable std::vector<unsigned char> mask_;
    mutable int maskW_ = 0, maskH_ = 0;
};

}  // namespace lullen::engine
