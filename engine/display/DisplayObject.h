#pragma once
// The display tree's node: position, scale, rotation, opacity, visibility, filters, bounds, hit tests,
// and event delivery along the tree (capture, target, bubble).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Scope.h"
#include "engine/display/Filters.h"
#include "engine/display/Geometry.h"

typedef struct _cairo cairo_t;

namespace lullen::engine {

class DisplayObjectContainer;
class Stage;
class Runtime;

/// A node of the display tree. Children are owned by their parent through shared pointers; the
/// parent link is a plain pointer that removal clears.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    using Ptr = std::shared_ptr<DisplayObject>;
    DisplayObject();
    ~DisplayObject() override;

    // --- identity and place in the tree
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    DisplayObjectContainer* parent() const { return parent_; }
    /// The stage this object is shown on, or null while it is off the tree.
    Stage* stage() const;
    /// The top-most ancestor below the stage (the document), or the top of a detached subtree.
    DisplayObject* root();
    /// A short description for diagnostics: the instance path from the root.
    std::string path() const;

    // --- transform and look
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) {
        setX(x);
        setY(y);
    }
    void setScaleX(double v);
    void setScaleY(double v);
    /// Rotation in degrees, kept in (-180, 180] like the authoring tools show it.
    void setRotation(double deg);
    void setAlpha(double v);
    void setVisible(bool v);
    /// Width and height of the bounds in the parent's space; setting them changes the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList f);
    const ColorTransform& colorTransform() const { return color_; }
    void setColorTransform(const ColorTransform& c);

    /// Whether this object itself takes pointer input (its children may still do so).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // --- coordinates
    /// The object's own transform relative to its parent.
    Matrix localMatrix() const;
    /// The transform from this object's space to the stage's (or to the top of a detached tree).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
    /// Bounds of this object and its shown children, in the space of `targetSpace` (null: the stage).
    Rect getBounds(const DisplayObject* targetSpace) const;
    /// Bounding-rectangle overlap on the stage.
    bool hitTestObject(const DisplayObject& other) const;
    /// Whether a stage point is inside the bounds (shapeFlag false) or the drawn area (true).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // --- lifetime
    /// The owner scope of this object: timers, tweens and listeners that belong to it.
    Scope& scope();
    /// Cancels everything owned by this object and its descendants (the middle step of dispose()).
    virtual void disposeTree();
    /// Takes the object out for good, in one order: it leaves the stage (its "removed from stage"
    /// listeners still run, their scopes intact), everything it and its descendants own is cancelled,
    /// then it is detached from its parent. Level hosts, timelines and popups all end objects this way.
    virtual void dispose();

    // --- event delivery along the tree
    bool dispatchEvent(Event& e) override;

    // --- drawn content (for the renderer and hit tests)
    /// Bounds of the object's own drawing in local units (children excluded); empty when none.
    virtual Rect contentBounds() const { return {}; }
    /// Paints the object's own drawing in local units.
    virtual void paintContent(cairo_t*) const {}
    /// The drawing this object's own content shows when other objects may show it too (its rasters
    /// are then shared); null when the content is the object's own.
    virtual std::shared_ptr<const void> sharedContent() const { return nullptr; }
    /// Changes whenever the drawing changes, so cached rasters can be reused until then.
    std::uint64_t contentVersion() const { return contentVersion_; }
    /// Whether a local point is on the drawn area (by default: inside the content bounds).
    virtual bool contentContains(Point local) const { return contentBounds().contains(local.x, local.y); }
    /// Objects that take pointer input as targets (shapes and bitmaps pass it to their parent).
    virtual bool isInteractive() const { return true; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    const DisplayObjectContainer* asContainer() const { return const_cast<DisplayObject*>(this)->asContainer(); }

    /// Advances the object by one frame tick (timeline clips override this).
    virtual void advanceFrame() {}
    /// Whether advanceFrame would change something: a timeline playing here or below. An override of
    /// advanceFrame that does work of its own says so here too.
    virtual bool wantsFrames() const { return false; }

    /// True while the timeline that placed this object still controls its transform.
    bool timelineControlled() const { return timelineControlled_; }
    /// Lets a timeline set the transform without taking control away from itself.
    void applyTimelinePlacement(double x, double y, double sx, double sy, double rot, double alpha);

    /// The runtime (timers, tweens, library) this object belongs to: its own, its parent's or the stage's.
    Runtime* runtime() const;
    void setRuntime(Runtime* r) { runtime_ = r; }

    /// A unique number per object (for raster caches).
    std::uint64_t id() const { return id_; }

protected:
    /// Marks the picture changed so the next frame is redrawn.
    void markChanged() const;
    /// Marks the object's own drawing changed.
    void markContentChanged();
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    void touchTransform() { timelineControlled_ = false; }
    void setStageRecursive(Stage* s);

    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool timelineControlled_ = true;
    FilterList filters_;
    ColorTransform color_;
    std::unique_ptr<Scope> scope_;
    std::uint64_t contentVersion_ = 1;
    Runtime* runtime_ = nullptr;
    std::uint64_t id_;
};

}  // namespace lullen::engine
