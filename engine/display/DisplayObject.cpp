/*
 * Implements a tree node's transform, bounds, stage membership and event routing. Setters store a
 * value and invalidate the stage only on a real change, and matrices and bounds are worked out
 * anew on request by walking up to the ancestors or down through the children. Entering or leaving
 * the stage spreads from parent to children and sends events through dispatchEvent(), which routes
 * along the parent chain.
 */
#include "engine/display/DisplayObject.h"

#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace lullen::engine {

namespace {
std::atomic<std::uint64_t> nextId{1};

// Bounds of `o` and its shown descendants, mapped by `m` (from o's local space).
Rect boundsIn(const DisplayObject& o, const Matrix& m) {
    // The visibility of `o` itself is not checked, only that of its descendants, so a hidden
    // object still reports its own bounds.
    Rect r = m.map(o.contentBounds());
    if (auto* c = o.asContainer()) {
        for (auto& ch : c->children()) {
            if (!ch->visible()) continue;
            r = r.united(boundsIn(*ch, m * ch->localMatrix()));
        }
    }
    return r;
}
}  // namespace

DisplayObject::DisplayObject() : id_(nextId++) {}
DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const { return stage_; }

// The nearest runtime on the way up wins; the stage's is the fallback.
Runtime* DisplayObject::runtime() const {
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o->runtime_) return o->runtime_;
    return stage_ ? stage_->runtime_ : nullptr;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_ && !dynamic_cast<Stage*>(o->parent_)) o = o->parent_;
    return o;
}

// Unnamed objects show as "?", so a button "play" in an unnamed clip under "menu" gives
// "menu.?.play". The stage is left out.
std::string DisplayObject::path() const {
    std::string p = name_.empty() ? "?" : name_;
    for (auto* o = parent_; o && !dynamic_cast<Stage*>(o); o = o->parent_)
        p = (o->name_.empty() ? "?" : o->name_) + "." + p;
    return p;
}

void DisplayObject::markChanged() const {
    if (stage_) stage_->invalidate();
}

// The version grows even off the stage, so a raster cached earlier is still recognised as stale
// when the object is shown again.
void DisplayObject::markContentChanged() {
    ++contentVersion_;
    markChanged();
}

void DisplayObject::setX(double v) {
    // Comes before the equality check on purpose: setting even the same value takes the transform
    // away from the timeline. The other transform setters and setAlpha() do the same, but
    // setVisible() does not.
    touchTransform();
    if (x_ == v) return;
    x_ = v;
    markChanged();
}
void DisplayObject::setY(double v) {
    touchTransform();
    if (y_ == v) return;
    y_ = v;
    markChanged();
}
void DisplayObject::setScaleX(double v) {
    touchTransform();
    if (scaleX_ == v) return;
    scaleX_ = v;
    markChanged();
}
void DisplayObject::setScaleY(double v) {
    touchTransform();
    if (scaleY_ == v) return;
    scaleY_ = v;
    markChanged();
}
void DisplayObject::setRotation(double deg) {
    touchTransform();
    // fmod keeps the sign, leaving a value between -360 and 360 that one turn brings into range:
    // 270 becomes -90, and -180 becomes 180.
    double r = std::fmod(deg, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (rotation_ == r) return;
    rotation_ = r;
    markChanged();
}
void DisplayObject::setAlpha(double v) {
    touchTransform();
    if (alpha_ == v) return;
    alpha_ = v;
    markChanged();
}
void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    markChanged();
}

// Writes the fields directly because the setters would end the timeline's control. The rotation is
// stored as passed, without the folding setRotation() does.
void DisplayObject::applyTimelinePlacement(double x, double y, double sx, double sy, double rot, double alpha) {
    if (x_ == x && y_ == y && scaleX_ == sx && scaleY_ == sy && rotation_ == rot && alpha_ == alpha) return;
    x_ = x;
    y_ = y;
    scaleX_ = sx;
    scaleY_ = sy;
    rotation_ = rot;
    alpha_ = alpha;
    markChanged();
}

double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(double w) {
    // Scale so that the untransformed width times the scale gives w.
    Matrix unrotated;
    double base = boundsIn(*this, unrotated).width;
    // An object without extent has no scale that could give w, and dividing would fail; its scale
    // stays as it was. Otherwise a base of 50 and w of 100 give a scale of 2.
    if (base <= 0) return;
    setScaleX(w / base);
}
void DisplayObject::setHeight(double h) {
    Matrix unrotated;
    double base = boundsIn(*this, unrotated).height;
    if (base <= 0) return;
    setScaleY(h / base);
}

void DisplayObject::setFilters(FilterList f) {
    if (filters_ == f) return;
    filters_ = std::move(f);
    markChanged();
}

void DisplayObject::setColorTransform(const ColorTransform& c) {
    if (color_ == c) return;
    color_ = c;
    markChanged();
}

Matrix DisplayObject::localMatrix() const {
    double r = rotation_ * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // Scale applies first, then rotation, then the offset. With scaleX 2 and rotation 90, the
    // local point (1, 0) lands at (x, y + 2).
    return {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each parent's matrix goes on the left, so the innermost transform is applied first.
    for (auto* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix toTarget = concatenatedMatrix();
    // Goes up to the top of the tree and back down into the target's space, so both objects must
    // be in the same tree for the result to mean anything.
    if (targetSpace) toTarget = targetSpace->concatenatedMatrix().inverted() * toTarget;
    return boundsIn(*this, toTarget);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    // Compares upright boxes, so rotated objects can count as touching where only their empty
    // corners overlap.
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(nullptr).contains(sx, sy);
    // The point is taken into local space for this object's own drawing; children get the stage
    // point again and convert it themselves.
    Point local = globalToLocal({sx, sy});
    if (!contentBounds().empty() && contentContains(local)) return true;
    if (auto* c = asContainer())
        for (auto& ch : c->children())
            if (ch->visible() && ch->hitTestPoint(sx, sy, true)) return true;
    return false;
}

Scope& DisplayObject::scope() {
    if (!scope_) scope_ = std::make_unique<Scope>();
    return *scope_;
}

void DisplayObject::disposeTree() {
    if (scope_) scope_->cancelAll();
}

void DisplayObject::dispose() {
    auto keep = weak_from_this().lock();  // the parent may hold the last reference
    // Must precede disposeTree(), or listeners owned by the scope would be cancelled before
    // hearing of the removal.
    if (stage_) setStageRecursive(nullptr);
    disposeTree();
    if (parent_) parent_->removeChild(this);
}

void DisplayObject::setStageRecursive(Stage* s) {
    if (stage_ == s) return;
    Stage* old = stage_;
    if (!s && old) {
        stage_ = nullptr;  // stage() is null inside the handlers, the object is leaving
        onRemovedFromStage();
        // Restored so that listeners of the event, unlike the hook above, still see the stage
        // being left.
        stage_ = old;
        Event e(events::RemovedFromStage);
        dispatchEvent(e);
    }
    stage_ = s;
    if (auto* c = asContainer()) {
        auto kids = c->children();  // handlers may change the list
        // Children follow their parent in both directions: its removal event precedes theirs, but
        // its added event comes after theirs.
        for (auto& ch : kids) ch->setStageRecursive(s);
    }
    if (s) {
        onAddedToStage();
        Event e(events::AddedToStage);
        dispatchEvent(e);
    }
}

bool DisplayObject::dispatchEvent(Event& e) {
    // The path is fixed before delivery: objects moved or removed meanwhile still get it as planned.
    std::vector<std::shared_ptr<DisplayObject>> path;
    // Ancestors must be owned by shared pointers, as shared_from_this() throws otherwise. The path
    // runs from parent to top, so capture walks it backwards: for stage, menu, button the order is
    // stage, menu, button, then menu and stage when bubbling.
    for (auto* p = parent_; p; p = p->parent_) path.push_back(p->shared_from_this());
    auto self = weak_from_this().lock();  // keep alive while listeners run, when shared
    setTarget(e, this);
    for (auto it = path.rbegin(); it != path.rend() && !e.propagationStopped(); ++it) {
        setCurrent(e, it->get(), EventPhase::Capturing);
        (*it)->deliver(e, true);
    }
    // A stop during capture also keeps the event from the target. At the target only non-capture
    // listeners run.
    if (!e.propagationStopped()) {
        setCurrent(e, this, EventPhase::AtTarget);
        deliver(e, false);
    }
    if (e.bubbles()) {
        for (auto it = path.begin(); it != path.end() && !e.propagationStopped(); ++it) {
            setCurrent(e, it->get(), EventPhase::Bubbling);
            (*it)->deliver(e, false);
        }
    }
    setCurrent(e, nullptr, EventPhase::None);
    return !e.isDefaultPrevented();
}

}  // namespace lullen::engine
