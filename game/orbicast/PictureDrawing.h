#pragma once
// A decoded picture shown by a Shape, drawn smoothly into a given size.
#include <memory>

#include "engine/display/Drawing.h"
#include "platform/images/Image.h"

namespace lullen::game {

/// Paints a picture scaled into a width × height box at (0, 0).
class PictureDrawing final : public engine::Drawing {
public:
    PictureDrawing(std::shared_ptr<const platform::Image> image, double width, double height);
    ~PictureDrawing() override;
    engine::Rect bounds() const override { return {0, 0, width_, height_}; }
    void paint(cairo_t* cr) const override;
    bool contains(engine::Point p) const override { return bounds().contains(p.x, p.y); }

private:
    std::shared_ptr<const platform::Image> image_;
    double width_, height_;
    struct Surface;
    std::unique_ptr<Surface> surface_;
};

}  // namespace lullen::game
