#pragma once
// A progress meter: a clip moved on frame by frame by uses and rubs alike, shown while it fills.
#include <string>

namespace lullen::game {

class Scene;

/// One meter of a scene, looked up by its path whenever it is used.
class Meter {
public:
    Meter(Scene& scene, std::string path) : scene_(scene), path_(std::move(path)) {}

    /// Shows the meter and moves it `frames` frames on; a step past its last frame leaves it there.
    void step(int frames);
    /// The meter's frame (1 when it is missing).
    int frame() const;
    bool reached(int frame) const { return this->frame() >= frame; }
    void hide();
    /// Hidden and back on frame 1.
    void reset();

private:
    Scene& scene_;
    std::string path_;
};

}  // namespace lullen::game
