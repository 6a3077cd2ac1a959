/*
 * Turns pointer positions into events on the display tree. Each pointer call stores the position,
 * moves the dragged sprite, updates the over target, and only then hit-tests for its own event, so
 * the test sees the sprite where the drag has put it. The pressed, hovered and dragged objects are
 * held as weak references, so the stage does not keep them alive.
 */
#include "engine/display/Stage.h"

#include <algorithm>

#include "engine/display/Sprite.h"

namespace lullen::engine {

namespace {

// The pointer target that a drawn leaf stands for, or null when the leaf gives no target.
DisplayObject* targetForLeaf(DisplayObject* leaf, Stage* stage) {
    DisplayObject* t = leaf->isInteractive() ? leaf : leaf->parent();
    if (!t) return nullptr;
    // An ancestor that keeps its children from being targets takes their place (the top-most wins).
    for (DisplayObject* a = t; a && a != stage; a = a->parent()) {
        auto* c = a->asContainer();
        // The leaf is exempt because the flag speaks for children, not for the object that carries
        // it.
        if (c && !c->mouseChildren() && a != leaf) t = a;
    }
    if (t == stage) return stage;
    // A disabled target gives null instead of passing to its parent, so search() goes on with what
    // lies beneath.
    return t->mouseEnabled() ? t : nullptr;
}

DisplayObject* search(DisplayObject* o, double x, double y, Stage* stage) {
    // A hidden object, or one squeezed to nothing (scale 0, as hidden buttons are), covers no point.
    if (!o->visible() || o->scaleX() == 0 || o->scaleY() == 0) return nullptr;
    if (auto* c = o->asContainer()) {
        auto& kids = c->children();
        // Later children lie on top, so they are tried first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto* t = search(it->get(), x, y, stage)) return t;
    }
    if (o == stage || o->contentBounds().empty()) return nullptr;
    if (!o->contentContains(o->globalToLocal({x, y}))) return nullptr;
    return targetForLeaf(o, stage);
}

}  // namespace

Stage::Stage(double width, double height, double frameRate) : width_(width), height_(height), frameRate_(frameRate) {
    setName("stage");
    stage_ = this;
}

void Stage::setScreenSize(double width, double height) {
    // A size of zero or less keeps the previous matrix. A 1280x768 stage on a 1920x1080 screen
    // gets 1.5 across and 1.40625 down.
    if (width <= 0 || height <= 0 || width_ <= 0 || height_ <= 0) return;
    screenMatrix_ = Matrix{width / width_, 0, 0, height / height_, 0, 0};
}

std::shared_ptr<DisplayObject> Stage::targetAt(double x, double y) {
    DisplayObject* t = search(this, x, y, this);
    if (!t) t = this;
    return t->shared_from_this();
}

DisplayObject* Stage::hitTarget(double x, double y) { return targetAt(x, y).get(); }

void Stage::dispatchPointer(const char* type, DisplayObject* target, double x, double y) {
    MouseEvent e(type, x, y);
    target->dispatchEvent(e);
}

void Stage::followDrag() {
    auto s = drag_.lock();
    if (!s) return;
    if (!s->stage()) {  // the dragged object left the stage: the drag ends
        drag_.reset();
        return;
    }
    Point p{mouseX_, mouseY_};
    // With an offset of (10, 5), a pointer at (110, 55) puts the sprite's point at (100, 50) on
    // the stage.
    if (!dragLockCenter_) p = {p.x - dragOffset_.x, p.y - dragOffset_.y};
    Point local = s->parent() ? s->parent()->globalToLocal(p) : p;
    s->setPosition(local.x, local.y);
}

void Stage::updateOver(double x, double y) {
    auto target = targetAt(x, y);
    auto old = overChain_.empty() ? nullptr : overChain_.front().lock();
    // An over target that has been destroyed locks to null, so it gets no MouseOut.
    if (old == target) return;
    overChain_.clear();
    overChain_.push_back(target);
    if (old) dispatchPointer(events::MouseOut, old.get(), x, y);
    dispatchPointer(events::MouseOver, target.get(), x, y);
}

void Stage::pointerDown(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    down_ = true;
    followDrag();
    updateOver(x, y);
    // Tested again because over and out listeners may have changed the tree.
    auto target = targetAt(x, y);
    pressTarget_ = target;
    dispatchPointer(events::MouseDown, target.get(), x, y);
}

void Stage::pointerMove(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    followDrag();
    updateOver(x, y);
    auto target = targetAt(x, y);
    dispatchPointer(events::MouseMove, target.get(), x, y);
}

void Stage::pointerUp(double x, double y) {
    mouseX_ = x, mouseY_ = y;
    down_ = false;
    followDrag();
    updateOver(x, y);
    auto target = targetAt(x, y);
    dispatchPointer(events::MouseUp, target.get(), x, y);
    auto pressed = pressTarget_.lock();
    // Cleared before the click goes out, so a listener does not find the old press still pending.
    pressTarget_.reset();
    if (pressed && pressed == target) dispatchPointer(events::Click, target.get(), x, y);
}

bool Stage::wantsHandCursor() const {
    auto t = overChain_.empty() ? nullptr : overChain_.front().lock();
    // Climbs from the target, so a button's children show the hand too.
    for (DisplayObject* o = t.get(); o; o = o->parent()) {
        if (auto* s = dynamic_cast<Sprite*>(o); s && s->buttonMode() && s->useHandCursor()) return true;
    }
    return false;
}

bool Stage::key(DeviceKey k, int keyCode) {
    KeyboardEvent e(events::KeyDown, k, keyCode);
    dispatchEvent(e);
    return !e.isDefaultPrevented();
}

void Stage::beginDrag(std::shared_ptr<Sprite> s, bool lockCenter) {
    drag_ = s;
    dragLockCenter_ = lockCenter;
    if (!lockCenter) {
        Point at = s->parent() ? s->parent()->localToGlobal({s->x(), s->y()}) : Point{s->x(), s->y()};
        dragOffset_ = {mouseX_ - at.x, mouseY_ - at.y};
    }
    // With lockCenter the sprite jumps to the pointer at once; otherwise the offset just measured
    // leaves it in place.
    followDrag();
}

void Stage::endDrag(const Sprite* s) {
    if (drag_.lock().get() == s) drag_.reset();
}

}  // namespace lullen::engine
