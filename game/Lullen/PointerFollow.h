#pragma once
// A tool that follows the pointer: on every pointer move anywhere on the stage the object is put
// where the pointer is, in its parent's space. Unlike a drag it needs no press and never ends by
// itself, so presses and releases stay free for the scene's gestures.
#include <string>

#include "engine/core/Scope.h"

namespace lullen::game {

class Scene;

/// One object of a scene that follows the pointer while started.
class PointerFollow {
public:
    /// `path`: the object, from the scene.
    PointerFollow(Scene& scene, std::string path) : scene_(scene), path_(std::move(path)) {}
    ~PointerFollow() { stop(); }
    PointerFollow(const PointerFollow&) = delete;
    PointerFollow& operator=(const PointerFollow&) = delete;

    /// Starts following from the next pointer move; starting again changes nothing.
    void start();
    void stop() { listening_.cancel(); }
    bool following() const { return listening_.active(); }

private:
    void moved(double stageX, double stageY);
    Scene& scene_;
    std::string path_;
    engine::Handle listening_;
};

}  // namespace lullen::game
