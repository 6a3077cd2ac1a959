#pragma once
// A leaf that shows one vector drawing. Shapes are not pointer targets themselves: a press on a
// shape goes to its parent.
#include "engine/display/DisplayObject.h"
#include "engine/display/Drawing.h"

namespace lullen::engine {

/// Shows a shared drawing; swapping the drawing redraws it.
class Shape : public DisplayObject {
public:
    explicit Shape(std::shared_ptr<const Drawing> d = nullptr) : drawing_(std::move(d)) {}
    const std::shared_ptr<const Drawing>& drawing() const { return drawing_; }
    void setDrawing(std::shared_ptr<const Drawing> d) {
        if (d == drawing_) return;
        drawing_ = std::move(d);
        markContentChanged();
    }
    std::shared_ptr<const void> sharedContent() const override { return drawing_; }
    Rect contentBounds() const override { return drawing_ ? drawing_->bounds() : Rect{}; }
    void paintContent(cairo_t* cr) const override {
        if (drawing_) drawing_->paint(cr);
    }
    bool contentContains(Point p) const override { return drawing_ && drawing_->contains(p); }
    bool isInteractive() const override { return false; }

private:
    std::shared_ptr<const Drawing> drawing_;
};

}  // namespace lullen::engine
