#pragma once
// The root of the display tree: the design-size stage, the frame rate, pointer routing (targets by
// hit testing, over/out, click, dragging) and the device keys.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

namespace lullen::engine {

class Sprite;

/// The stage. It has no transform of its own; the window stretches it to fill.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width = 1280, double height = 768, double frameRate = 30);

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps) { frameRate_ = fps; }

    /// The size of the screen the stage is stretched onto, without keeping proportions (the window sets it;
    /// until then the screen is the design size). Text fitting reads the stretch from it.
    void setScreenSize(double width, double height);
    /// Stage units to screen units: the stretch of each axis; the identity when no screen size was set.
    Matrix screenMatrix() const { return screenMatrix_; }

    /// Something visible changed since the last redraw.
    void invalidate() { ++changeSerial_; }
    std::uint64_t changeSerial() const { return changeSerial_; }

    // --- pointer input, in stage units
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool pointerIsDown() const { return down_; }
    /// The object a press at this point would go to, or the stage itself.
    DisplayObject* hitTarget(double x, double y);
    /// Whether the pointer's current target shows the hand pointer.
    bool wantsHandCursor() const;

    /// Sends a device key: returns false when a listener suppressed its default action.
    bool key(DeviceKey k, int keyCode = 0);

    // --- dragging (one object at a time)
    void beginDrag(std::shared_ptr<Sprite> s, bool lockCenter);
    void endDrag(const Sprite* s);
    Sprite* dragged() const { return drag_.lock().get(); }

private:
    std::shared_ptr<DisplayObject> targetAt(double x, double y);
    void dispatchPointer(const char* type, DisplayObject* target, double x, double y);
    void updateOver(double x, double y);
    void followDrag();

    double width_, height_, frameRate_;
    Matrix screenMatrix_;
    std::uint64_t changeSerial_ = 1;
    double mouseX_ = 0, mouseY_ = 0;
    bool down_ = false;
    std::weak_ptr<DisplayObject> pressTarget_;
    std::vector<std::weak_ptr<DisplayObject>> overChain_;  // the pointer is over these (target first)
    std::weak_ptr<Sprite> drag_;
    bool dragLockCenter_ = true;
    Point dragOffset_;
};

}  // namespace lullen::engine
