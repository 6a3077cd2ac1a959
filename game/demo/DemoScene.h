#pragma once
// A small scene that proves the runtime before the game uses it: drag the apple into the bowl; the
// bowl's timeline takes it and calls the scene back, the apple flies home eaten and a counter rises.
#include "engine/display/MovieClip.h"

namespace lullen::game {

/// The bowl: rests on frame 1, plays its "take" frames, and calls the scene back on its last frame.
class DemoTarget : public engine::MovieClip {
public:
    DemoTarget();
};

/// The demo scene.
class DemoScene : public engine::MovieClip {
public:
    /// Called by the bowl's last frame: the apple comes home.
    void tweenfun();
    int drops() const { return drops_; }

protected:
    void onConstruct() override;

private:
    void itemPress();
    void itemRelease();
    void showCount();

    std::shared_ptr<engine::MovieClip> item_, target_;
    engine::Handle releaseListener_;
    double homeX_ = 0, homeY_ = 0;
    bool dragging_ = false;
    int drops_ = 0;
};

}  // namespace lullen::game
