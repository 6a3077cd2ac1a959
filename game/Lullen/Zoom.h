#pragma once
// The zoom on a detail of a scene's picture: values that put a point in the middle of a
// 1147 × 659 view, the tap on the hotspot and the back button.
#include <memory>
#include <optional>

#include "engine/core/Scope.h"
#include "engine/display/Geometry.h"

namespace lullen::engine {
class DisplayObject;
}

namespace lullen::game {

class Scene;

/// Where a zoomed picture goes.
struct ZoomValues {
    double x = 0, y = 0, width = 0, height = 0;
};

/// The zoom target for `point` at `scale`, ignoring the picture's current transform; without a
/// point, the picture at (0, 0) in its untransformed size.
ZoomValues pcenterOn2(const engine::DisplayObject& picture, std::optional<engine::Point> point, double scale,
                      double viewWidth = 1147, double viewHeight = 659);

/// The zoom of one scene frame: the picture, its hotspot, the back button and the input shield.
class Zoom {
public:
    Zoom(Scene& scene, double scale) : scene_(scene), scale_(scale) {}
    /// Takes the frame's parts and hides the back button; remembers the picture's scale.
    void setUp(std::shared_ptr<engine::DisplayObject> picture, std::shared_ptr<engine::DisplayObject> hotspot,
               std::shared_ptr<engine::DisplayObject> backButton, std::shared_ptr<engine::DisplayObject> shield);
    /// The tap on the hotspot.
    void phitfun();
    /// The back button.
    void pbackfun();

private:
    Scene& scene_;
    double scale_;
    double baseScaleX_ = 1, baseScaleY_ = 1;
    std::weak_ptr<engine::DisplayObject> picture_, hotspot_, back_, shield_;
    engine::Handle pending_;
};

}  // namespace lullen::game
