#pragma once
// Press-and-hold strokes judged by their length, with the try-again caption for a stroke too short:
// presses on the scene start a stroke, frame ticks lengthen it, a release anywhere judges it.
#include <functional>
#include <string>

#include "engine/core/Scope.h"
#include "engine/display/Geometry.h"
#include "game/Lullen/StrokeRules.h"

namespace lullen::game {

class Scene;

/// Shows the try-again caption fully opaque at `at` and fades it out over 1 s while it rises 100
/// units; then hides it. A new call during the fade starts it over.
void showTryAgain(Scene& scene, const std::string& caption, engine::Point at);

/// The strokes of one scene stage.
class Strokes {
public:
    struct Setup {
        std::string caption = "try_mc";    ///< the try-again caption (from the scene)
        engine::Point captionAt;           ///< where the caption shows
        bool handPointer = false;          ///< the scene shows the hand pointer while armed
        std::function<void()> refused;     ///< after the caption (3 ticks or fewer)
        std::function<void()> accepted;    ///< 4 ticks or more
        std::function<void(int)> holding;  ///< a stroke under way: 0 at its press, then its ticks
    };

    Strokes(Scene& scene, Setup setup) : scene_(scene), setup_(std::move(setup)) {}

    /// Presses, releases and frame ticks drive the rules from now on.
    void arm();
    /// The rules stop (a stroke under way is dropped); the listeners stay for a later `arm()`.
    void disarm();
    /// Disarms and takes the listeners away.
    void stop();
    bool armed() const { return rules_.armed(); }
    /// Ticks of the stroke under way.
    int count() const { return rules_.count(); }
    Setup& setup() { return setup_; }

private:
    void released();
    Scene& scene_;
    Setup setup_;
    StrokeRules rules_;
    engine::Handle press_, release_, tick_;
};

}  // namespace lullen::game
