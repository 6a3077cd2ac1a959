#pragma once
// Text-typed events with capture, target and bubble phases.
#include <string>

namespace lullen::engine {

class EventDispatcher;

/// Where an event is on its way through the display tree.
enum class EventPhase { None, Capturing, AtTarget, Bubbling };

/// Event type names used by the runtime itself.
namespace events {
inline constexpr const char* MouseDown = "mouseDown";
inline constexpr const char* MouseUp = "mouseUp";
inline constexpr const char* MouseMove = "mouseMove";
inline constexpr const char* MouseOver = "mouseOver";
inline constexpr const char* MouseOut = "mouseOut";
inline constexpr const char* Click = "click";
inline constexpr const char* EnterFrame = "enterFrame";
inline constexpr const char* Added = "added";
inline constexpr const char* Removed = "removed";
inline constexpr const char* AddedToStage = "addedToStage";
inline constexpr const char* RemovedFromStage = "removedFromStage";
inline constexpr const char* KeyDown = "keyDown";
inline constexpr const char* KeyUp = "keyUp";
inline constexpr const char* Link = "link";
inline constexpr const char* Activate = "activate";
inline constexpr const char* Deactivate = "deactivate";
inline constexpr const char* Exiting = "exiting";
inline constexpr const char* NetworkChange = "networkChange";
inline constexpr const char* AccelerometerUpdate = "update";
inline constexpr const char* Complete = "complete";
}  // namespace events

/// A notification named by its type; subclasses carry data for pointer, key and link events.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    /// The object the event was sent to.
    EventDispatcher* target() const { return target_; }
    /// The object whose listener is running now.
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }

    /// No further objects on the path get the event; the current object's other listeners still do.
    void stopPropagation() { stopped_ = true; }
    /// Not even the current object's remaining listeners get the event.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    /// Suppresses the default action of a cancelable event (e.g. a device key's).
    void preventDefault() {
        if (cancelable_) prevented_ = true;
    }
    bool isDefaultPrevented() const { return prevented_; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::None;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
};

/// A pointer event: the pointer's place on the stage.
class MouseEvent : public Event {
public:
    MouseEvent(std::string type, double stageX, double stageY, bool bubbles = true)
        : Event(std::move(type), bubbles, false), stageX(stageX), stageY(stageY) {}
    double stageX;
    double stageY;
};

/// The device keys the game reacts to.
enum class DeviceKey { Back, Menu, Search, Other };

/// A key event; the default action of the device keys can be suppressed with preventDefault.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, DeviceKey key, int keyCode = 0)
        : Event(std::move(type), true, true), key(key), keyCode(keyCode) {}
    DeviceKey key;
    int keyCode;
};

/// A click on a link in an HTML text field; `text` is the link's event text.
class TextEvent : public Event {
public:
    TextEvent(std::string type, std::string text, bool bubbles = true)
        : Event(std::move(type), bubbles, false), text(std::move(text)) {}
    std::string text;
};

/// An accelerometer reading in units of the earth's gravity.
class AccelerometerEvent : public Event {
public:
    AccelerometerEvent(double x, double y, double z)
        : Event(events::AccelerometerUpdate), accelerationX(x), accelerationY(y), accelerationZ(z) {}
    double accelerationX, accelerationY, accelerationZ;
};

}  // namespace lullen::engine
