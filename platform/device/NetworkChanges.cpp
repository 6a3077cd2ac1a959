#include "platform/device/NetworkChanges.h"

#include <vector>

namespace lullen::platform {

NetworkChanges::Handle NetworkChanges::subscribe(Listener listener) {
    Handle handle = next_++;
    listeners_.emplace(handle, std::move(listener));
    return handle;
}

void NetworkChanges::unsubscribe(Handle handle) { listeners_.erase(handle); }

void NetworkChanges::poll() {
    if (!pending_) return;
    pending_ = false;
    // Walk a snapshot of the handles: listeners may subscribe or unsubscribe while being called.
    std::vector<Handle> handles;
    handles.reserve(listeners_.size());
    for (const auto& entry : listeners_) handles.push_back(entry.first);
    for (Handle h : handles) {
        auto it = listeners_.find(h);
        if (it == listeners_.end()) continue;
        Listener listener = it->second;  // a copy, so unsubscribing itself cannot destroy the running callable
        if (listener) listener();
    }
}

}  // namespace lullen::platform
