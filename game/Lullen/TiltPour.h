#pragma once
// Pouring by tilting the device: a sideways tilt between 0.3 g and 0.7 g turns the item to -60° in
// 1 s and then pours; tilting back below 0.3 g turns it upright again and cancels a pour that has
// not happened yet. Without an accelerometer the pour happens at once.
#include <functional>
#include <memory>

#include "engine/core/Scope.h"

namespace lullen::engine {
class DisplayObject;
class MovieClip;
}  // namespace lullen::engine

namespace lullen::game {

class Scene;

/// One tilt-to-pour step of a scene.
class TiltPour {
public:
    struct Steps {
        std::function<void()> showHint;  ///< show the action hint with its demonstration restarted
        std::function<void()> hideHint;
        std::function<void()> pour;  ///< after the item has been hidden and the target raised and played
    };
    explicit TiltPour(Scene& scene) : scene_(scene) {}

    /// Starts waiting for the tilt of `item` over `target`.
    void start(std::shared_ptr<engine::DisplayObject> item, std::shared_ptr<engine::MovieClip> target, Steps steps);
    /// Stops listening to the accelerometer and forgets the tilt.
    void stop();
    bool tilted() const { return tilted_; }
    bool listening() const { return listening_.active(); }
    /// One accelerometer reading (sideways component in g).
    void reading(double x);

private:
    void doPour();
    Scene& scene_;
    std::weak_ptr<engine::DisplayObject> item_;
    std::weak_ptr<engine::MovieClip> target_;
    Steps steps_;
    engine::Handle listening_;
    bool tilted_ = false;
    int rememberedFrame_ = 1;
};

}  // namespace lullen::game
