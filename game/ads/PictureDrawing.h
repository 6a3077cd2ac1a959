#pragma once
// A decoded picture shown as a drawing, fitted into a rectangle (the adverts' game pictures).
#include <memory>

#include "engine/display/Drawing.h"
#include "platform/images/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace lullen::game {

/// Paints `image` scaled to fill `area` (local units).
class PictureDrawing final : public engine::Drawing {
public:
    PictureDrawing(const platform::Image& image, engine::Rect area);
    ~PictureDrawing() override;
    engine::Rect bounds() const override { return area_; }
    void paint(cairo_t* cr) const override;
    bool contains(engine::Point p) const override { return area_.contains(p.x, p.y); }

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    engine::Rect area_;
};

}  // namespace lullen::game
