#pragma once
// Holding: a press on the input shield starts a loop on the common channel, every frame tick while it
// is held steps a target one frame, a release anywhere stops both. Done at the target's end frame.
#include <functional>
#include <string>

#include "engine/core/Scope.h"

namespace lullen::game {

class Scene;

/// One hold step of a scene.
class HoldGesture {
public:
    struct Setup {
        std::string shield = "stop_mc";  ///< the part pressed and held (from the scene)
        std::string loopSound;           ///< played looped on the common channel while held
        std::string target;              ///< the clip stepped one frame per tick while held
        int endFrame = 0;                ///< done when the target reaches this frame
        std::function<void()> pressed;   ///< each press that starts holding
        std::function<void()> released;  ///< each release that ends holding
        std::function<void()> done;      ///< the target has reached its end frame; the gesture has stopped
    };

    HoldGesture(Scene& scene, Setup setup) : scene_(scene), setup_(std::move(setup)) {}

    /// Starts taking presses on the shield, releases anywhere and frame ticks.
    void start();
    /// Stops holding and takes all the handlers away.
    void stop();
    bool holding() const { return holding_; }
    bool running() const { return tick_.active(); }

private:
    void press();
    void release();
    void tick();
    Scene& scene_;
    Setup setup_;
    bool holding_ = false;
    engine::Handle press_, release_, tick_;
};

}  // namespace lullen::game
