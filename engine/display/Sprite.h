#pragma once
// A container that can act as a button (hand cursor) and be dragged centred on the pointer.
#include "engine/display/DisplayObjectContainer.h"

namespace lullen::engine {

/// An interactive container.
class Sprite : public DisplayObjectContainer {
public:
    /// Shows the hand pointer while the pointer is over this object (or its children).
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    /// Starts dragging: from now on the object's registration point follows the pointer
    /// (lockCenter), or keeps its offset from where the pointer was (not lockCenter).
    void startDrag(bool lockCenter = true);
    /// Stops dragging this object (nothing happens if it is not the dragged one).
    void stopDrag();

private:
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

}  // namespace lullen::engine
