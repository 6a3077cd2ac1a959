#pragma once
// A display object with children in stacking order (index 0 at the bottom).
#include <vector>

#include "engine/display/DisplayObject.h"

namespace lullen::engine {

/// Holds children; adding a child that has a parent moves it.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    DisplayObject::Ptr addChild(DisplayObject::Ptr child);
    /// Inserts at an index (clamped to 0..numChildren).
    DisplayObject::Ptr addChildAt(DisplayObject::Ptr child, int index);
    /// Removes a child; returns it (null when it was not a child).
    DisplayObject::Ptr removeChild(const DisplayObject* child);
    DisplayObject::Ptr removeChildAt(int index);
    void removeChildren();
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject::Ptr getChildAt(int index) const;
    /// The first child with this instance name, or null.
    DisplayObject::Ptr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    /// Raises a child to the top of the stacking order.
    void raiseToTop(const DisplayObject* child) { setChildIndex(child, numChildren() - 1); }
    bool contains(const DisplayObject* o) const;
    const std::vector<DisplayObject::Ptr>& children() const { return children_; }

    /// Typed lookup of a named child; null when missing or of another kind.
    template <class T>
    std::shared_ptr<T> child(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }

    /// Whether children can be pointer targets (false makes this object the target for them).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    DisplayObjectContainer* asContainer() override { return this; }
    void disposeTree() override;
    void advanceFrame() override;
    bool wantsFrames() const override;

private:
    std::vector<DisplayObject::Ptr> children_;
    bool mouseChildren_ = true;
};

}  // namespace lullen::engine
