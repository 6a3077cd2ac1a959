#pragma once
// The base of every care level: a timeline clip with the host, timers and tweens that die with the
// scene, and the offering, dragging and flight-home steps the scenes share.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/tween/Tweens.h"
#include "game/host/LevelHost.h"

namespace lullen::game {

/// A care level. Everything it schedules is owned by its scope, so removing it cancels all of it.
class Scene : public engine::MovieClip {
public:
    // --- what the scene's clips call back (each level offers the ones its clips use)
    virtual void tweenfun() {}
    virtual void tweenfun1() {}
    virtual void tweenfun2() {}
    virtual void repeatfun1() {}

    /// A named value of the scene's own state (for scenarios and diagnostics); nullopt when unknown.
    virtual std::optional<double> stateValue(const std::string& name) const { return std::nullopt; }

    /// The document that hosts the scene (null while the scene is not in a host's tree).
    LevelHost* host();

    /// Runs `fn` once after `ms` milliseconds (cancelled with the scene).
    engine::Handle after(double ms, std::function<void()> fn);
    /// Runs `fn` every `ms` milliseconds until cancelled (or with the scene).
    engine::Handle every(double ms, std::function<void()> fn);
    /// Runs `fn` on every frame tick until cancelled.
    engine::Handle eachFrame(std::function<void()> fn);
    /// Tweens an object's properties over `seconds` with the default ease-out.
    engine::Handle tweenTo(const std::shared_ptr<engine::DisplayObject>& o, double seconds,
                           std::vector<engine::TweenTo> props, std::function<void()> done = nullptr);
    /// Listens on the stage (stage-wide pointer input); the listener dies with the scene.
    engine::Handle onStage(const std::string& type, engine::Listener fn);

    /// Shows the guide hand on top, `above` units above the item.
    void pointHandAt(engine::DisplayObject& hand, const engine::DisplayObject& item, double above);
    /// The hand pointer on an item and a press handler (with the host's hover glow when asked).
    engine::Handle offerItem(engine::Sprite& item, std::function<void()> onPress, bool hoverGlow);
    /// Takes away an item's press handling, hover glow and hand pointer.
    void withdrawItem(engine::Sprite& item);
    /// Takes away only the hover glow and its handlers (the item still takes presses).
    void withdrawHover(engine::Sprite& item);

    /// The object attached to the pointer, or null. Only one object is dragged at a time: while it is
    /// set, a press on an offered item starts no second drag.
    std::shared_ptr<engine::Sprite> dragged() const { return dragged_; }
    void setDragged(std::shared_ptr<engine::Sprite> o) { dragged_ = std::move(o); }
    void clearDragged() { dragged_.reset(); }
    /// The objects the pointer carries now (the dragged object, a tool that follows the pointer):
    /// they are where the pointer is, so nothing of the screen hides them.
    virtual std::vector<const engine::DisplayObject*> inHand() const {
        if (dragged_) return {dragged_.get()};
        return {};
    }
    /// Raises the object to the top of its parent and drags it centred on the pointer.
    void startDragging(engine::Sprite& o);
    /// A 1 s flight to a place; `arrived` runs on arrival.
    void flyHome(const std::shared_ptr<engine::DisplayObject>& o, double x, double y, std::function<void()> arrived);
    /// A press on a part: on the part itself when it takes input, else on its parent where the press
    /// lands on the part (hit areas are drawn shapes). Only while the part is shown.
    engine::Handle onPressOn(const std::string& path, std::function<void()> fn);
    /// Sets a text field's text (for counters and the like).
    void setText(const std::string& path, const std::string& text);
    /// Shows or hides a part (cues, arrows, hands); a missing part is named in the log, as by `part`.
    void show(const std::string& path, bool shown);

    /// The number after a prefix in an instance name ("item3" → 3), 0 when there is none.
    static int numberAfter(const std::string& name, const std::string& prefix);

    /// Typed child lookup by a path of instance names ("baseImage.mom"). A part the scene expects:
    /// when it is missing (or of another kind) the log names the path, once per path.
    template <class T = engine::MovieClip>
    std::shared_ptr<T> part(const std::string& path) const {
        auto found = findPath(path);
        auto typed = std::dynamic_pointer_cast<T>(found);
        if (!typed) reportMissing(path, found != nullptr);
        return typed;
    }
    /// The same for a part that may be absent (on another frame, for example): no log line.
    template <class T = engine::MovieClip>
    std::shared_ptr<T> partIfAny(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(findPath(path));
    }

private:
    std::shared_ptr<engine::DisplayObject> findPath(const std::string& path) const;
    void reportMissing(const std::string& path, bool otherKind) const;
    struct Offer {
        std::weak_ptr<engine::DisplayObject> item;
        engine::Handle press;
        std::vector<engine::Handle> hover;
    };
    std::vector<Offer> offers_;
    std::shared_ptr<engine::Sprite> dragged_;
    mutable std::set<std::string> reported_;
};

}  // namespace lullen::game
