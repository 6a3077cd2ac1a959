#pragma once
// The zoom on a detail of a scene's picture: values that put a point in the middle of a
// 1147 × 659 view, the tap on the hotspot and the back button.
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
/// Zooming in and zooming back tween the same properties (position and scale), so either replaces
/// a running other.
class Zoom {
public:
    /// `scale`: the zoom of a tap on the hotspot.
    Zoom(Scene& scene, double scale) : scene_(scene), scale_(scale) {}
    /// Takes the frame's parts (paths from the scene), remembers the picture's scale, hides the back
    /// button and lets the hotspot and the back button take presses, with the hand pointer.
    void setUp(const std::string& picture, const std::string& hotspot, const std::string& backButton,
               const std::string& shield);
    /// The tap on the hotspot: zooms on it at the tap scale; the back button shows 1 s later.
    void phitfun();
    /// The back button: zooms back and shows the hotspot again.
    void pbackfun();
    /// The scene's own zoom on the hotspot's place at `scale` over 1 s; the hotspot is hidden.
    void zoomOnHotspot(double scale);
    /// Zooms back in 0.5 s to (0, 0) at the scale of the set-up; at the end the shield is hidden, the
    /// hotspot shown again when `showHotspot`, then `done` runs. The back button is hidden at once.
    void zoomBack(std::function<void()> done = nullptr, bool showHotspot = true);
    double baseScaleX() const { return baseScaleX_; }

private:
    void zoomTo(const ZoomValues& z, double seconds, std::function<void()> done);
    Scene& scene_;
    double scale_;
    double baseScaleX_ = 1, baseScaleY_ = 1;
    std::weak_ptr<engine::DisplayObject> picture_, hotspot_, back_, shield_;
    engine::Handle pending_, hotspotPress_, backPress_;
};

}  // namespace lullen::game
