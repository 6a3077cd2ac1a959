/*
 * Keeps listeners per event type in running order and hands events to them. Removal only marks a
 * record and empties its function; the record itself stays listed until the next add() for that
 * type sweeps it out. That lets listeners come and go while deliver() is running.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

namespace lullen::engine {

struct EventDispatcher::Record final : Cancellable {
    Listener fn;
    ListenOptions opt;
    long long order = 0;
    bool removed = false;
    void cancel() override {
        removed = true;
        fn = nullptr;  // release captured objects at once
    }
    bool done() const override { return removed; }
};

// Handles and scopes may share these records and outlive the dispatcher, so they are left
// cancelled.
EventDispatcher::~EventDispatcher() {
    for (auto& [type, list] : listeners_)
        for (auto& r : list) r->cancel();
}

std::shared_ptr<Cancellable> EventDispatcher::add(const std::string& type, Listener fn, ListenOptions opt) {
    auto r = std::make_shared<Record>();
    r->fn = std::move(fn);
    r->opt = opt;
    r->order = order_++;
    auto& list = listeners_[type];
    std::erase_if(list, [](const auto& x) { return x->removed; });
    // Keep the list sorted: priority descending, then registration order.
    auto pos = std::upper_bound(list.begin(), list.end(), r, [](const auto& a, const auto& b) {
        // With priorities 5, 0, 0 listed, a new 5 goes in second: after its equal, before the
        // zeros.
        if (a->opt.priority != b->opt.priority) return a->opt.priority > b->opt.priority;
        return a->order < b->order;
    });
    list.insert(pos, r);
    return r;
}

Handle EventDispatcher::addEventListener(const std::string& type, Listener fn, ListenOptions opt) {
    return Handle{add(type, std::move(fn), opt)};
}

Handle EventDispatcher::addEventListener(const std::string& type, Listener fn, Scope& owner, ListenOptions opt) {
    return owner.own(add(type, std::move(fn), opt));
}

void EventDispatcher::removeAllListeners(const std::string& type) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    // Marked, not erased, so a delivery in progress skips them in its snapshot.
    for (auto& r : it->second) r->cancel();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](const auto& r) { return !r->removed; });
}

// Capture listeners are not called here. The target stays set afterwards, while the current target
// is cleared.
bool EventDispatcher::dispatchEvent(Event& e) {
    setTarget(e, this);
    setCurrent(e, this, EventPhase::AtTarget);
    deliver(e, false);
    setCurrent(e, nullptr, EventPhase::None);
    return !e.isDefaultPrevented();
}

void EventDispatcher::deliver(Event& e, bool capturePhase) {
    auto it = listeners_.find(e.type());
    if (it == listeners_.end()) return;
    // Walk a snapshot: listeners added now wait for the next event; removed ones are skipped.
    auto snapshot = it->second;
    for (auto& r : snapshot) {
        if (r->removed || r->opt.useCapture != capturePhase) continue;
        auto fn = r->fn;  // the listener may remove itself while it runs
        // Cancelled before the call, so a nested dispatch of the same type cannot run it again.
        // The copy above must come first, since cancel() empties r->fn.
        if (r->opt.once) r->cancel();
        fn(e);
        if (e.immediatePropagationStopped()) break;
    }
}

}  // namespace lullen::engine
