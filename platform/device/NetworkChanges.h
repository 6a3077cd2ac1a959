// Notices that the device's network connection changed, delivered on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace lullen::platform {

/// Lets parts of the game hear about network changes. On the desktop nothing reports changes on its own;
/// a test or a scenario reports one with reportChange(), and the next poll() delivers it.
class NetworkChanges {
public:
    /// Called once per delivered change.
    using Listener = std::function<void()>;
    /// Names one subscription, for unsubscribe().
    using Handle = std::uint64_t;

    /// Adds a listener and returns its handle.
    Handle subscribe(Listener listener);
    /// Removes a listener; unknown handles are ignored. Safe to call from inside a listener.
    void unsubscribe(Handle handle);
    /// Notes that the network changed; listeners hear of it at the next poll().
    void reportChange() { pending_ = true; }
    /// Delivers a pending change to every listener subscribed when delivery starts and still subscribed when its
    /// turn comes; several changes reported between polls are delivered as one. Call once per tick.
    void poll();
    /// Whether a change waits for the next poll().
    bool changePending() const { return pending_; }
    /// The number of listeners.
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::map<Handle, Listener> listeners_;
    Handle next_ = 1;
    bool pending_ = false;
};

}  // namespace lullen::platform
