#pragma once
// Listener registration and delivery. Every registration returns a handle; listeners can also be
// owned by a scope so that one teardown removes them all.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scope.h"

namespace lullen::engine {

using Listener = std::function<void(Event&)>;

/// Options of a listener registration.
struct ListenOptions {
    bool useCapture = false;  ///< listen in the capture phase instead of target/bubble
    int priority = 0;         ///< higher priorities run first; equal ones in order of registration
    bool once = false;        ///< removed just before its first call, so it runs at most once
};

/// An object that listeners can be attached to and that events can be sent to.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    /// Adds a listener; the handle removes it. With a scope the scope owns the registration too.
    Handle addEventListener(const std::string& type, Listener fn, ListenOptions opt = {});
    Handle addEventListener(const std::string& type, Listener fn, Scope& owner, ListenOptions opt = {});
    /// Removes every listener of a type (all phases).
    void removeAllListeners(const std::string& type);
    /// True if some listener for the type is registered (any phase).
    bool hasEventListener(const std::string& type) const;

    /// Sends the event. Plain dispatchers deliver at the target only; display objects override this
    /// to run the capture and bubble phases. Returns false when the default was prevented.
    virtual bool dispatchEvent(Event& e);
    /// Shorthand: sends a plain event of the given type.
    bool dispatch(const std::string& type) {
        Event e(type);
        return dispatchEvent(e);
    }

protected:
    /// Runs this object's listeners of the event's type for the given phase (capture or not).
    void deliver(Event& e, bool capturePhase);
    static void setTarget(Event& e, EventDispatcher* t) { e.target_ = t; }
    static void setCurrent(Event& e, EventDispatcher* t, EventPhase p) {
        e.currentTarget_ = t;
        e.phase_ = p;
    }

private:
    struct Record;
    std::shared_ptr<Cancellable> add(const std::string& type, Listener fn, ListenOptions opt);
    std::map<std::string, std::vector<std::shared_ptr<Record>>> listeners_;
    long long order_ = 0;
};

}  // namespace lullen::engine
