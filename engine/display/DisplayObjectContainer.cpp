/*
 * Keeps an ordered list of shared child pointers in step with each child's plain parent link and
 * with the stage. Adding and removing both funnel into one index-based routine each, which changes
 * the list, sends a bubbling event and passes the stage change down the subtree. Disposal and
 * frame ticks recurse through the same list, working on copies because the calls they make can
 * alter it.
 */
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>

#include "engine/display/Stage.h"

namespace lullen::engine {

// Children may outlive the container through shared pointers held elsewhere, so their plain parent
// links are cleared here. No removal events are sent.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject::Ptr DisplayObjectContainer::addChild(DisplayObject::Ptr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject::Ptr DisplayObjectContainer::addChildAt(DisplayObject::Ptr child, int index) {
    if (!child || child.get() == this) return child;
    if (child->parent_ == this) {
        // Re-adding only restacks and sends no events. addChild passes numChildren() as the index,
        // so with 3 children 3 becomes 2, the last valid slot.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    // Clamped only after the old parent let go, since listeners run by that removal may have
    // changed this list.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    Event added(events::Added, true);
    child->dispatchEvent(added);
    if (stage()) child->setStageRecursive(stage());
    markChanged();
    return child;
}

DisplayObject::Ptr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    return removeChildAt(static_cast<int>(it - children_.begin()));
}

DisplayObject::Ptr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This copy keeps the child alive while listeners run and after the erase.
    auto child = children_[index];
    markChanged();
    // Sent while the parent link still stands, so the event can bubble through the old ancestors.
    Event removed(events::Removed, true);
    child->dispatchEvent(removed);
    if (child->stage()) child->setStageRecursive(nullptr);
    // A handler may have moved the child meanwhile; detach it only if it is still ours.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObject::Ptr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObject::Ptr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    auto c = children_[from];
    children_.erase(children_.begin() + from);
    // The index is the final position: moving A to 2 in A B C D leaves B C D after the erase, then
    // gives B C A D.
    children_.insert(children_.begin() + index, c);
    markChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    // Climbs from the object through its parents, so an object contains itself and null gives
    // false.
    for (; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::disposeTree() {
    DisplayObject::disposeTree();
    auto kids = children_;
    for (auto& c : kids) c->disposeTree();
}

void DisplayObjectContainer::advanceFrame() {
    // Only containers advance (leaves have no frames), so a container of leaves has nothing to do.
    if (std::none_of(children_.begin(), children_.end(), [](const auto& c) { return c->asContainer() != nullptr; }))
        return;
    // Children added or removed by frame scripts take effect from the next tick.
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent() == this) c->advanceFrame();
}

bool DisplayObjectContainer::wantsFrames() const {
    return std::any_of(children_.begin(), children_.end(), [](const auto& c) { return c->wantsFrames(); });
}

}  // namespace lullen::engine
