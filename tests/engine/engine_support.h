#pragma once
// Shared set-up for the engine's tests: a fresh runtime on the manual clock and small drawn boxes.
#include <memory>
#include <string>

#include "engine/display/Drawing.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/runtime/Runtime.h"

namespace lullen::engine::test {

/// A runtime whose time only moves through advance().
inline std::unique_ptr<Runtime> manualRuntime(std::string artDir = {}) {
    return std::make_unique<Runtime>(std::make_unique<ManualClock>(), std::move(artDir));
}

/// A shape that draws a filled rectangle in its own units.
inline std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    return std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{x, y, w, h}, RectDrawing::Style{}));
}

/// A named sprite at (x, y) holding one drawn rectangle of w × h from its registration point.
inline std::shared_ptr<Sprite> boxSprite(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    s->addChild(box(0, 0, w, h));
    return s;
}

}  // namespace lullen::engine::test
