/*
 * Keeps timers and frame hooks in two lists and runs them when the owner of the loop calls
 * runDue() and tickFrame(). Each registration is shared between its list and the scope that owns
 * it. Finished or cancelled entries are only marked `dead`, and are erased once a run is over, so
 * callbacks may add or cancel entries while it goes on.
 */
#include "engine/time/Timers.h"

#include <algorithm>
#include <limits>

namespace lullen::engine {

struct Timers::Timer final : CallbackRegistration {
    double due = 0;
    double interval = 0;
    int repeatsLeft = 1;  // 0: forever
    std::uint64_t seq = 0;
};

struct Timers::FrameHook final : CallbackRegistration {
    bool once = false;
    std::function<bool()> wanted;  // null: always
};

Handle Timers::after(double delayMs, std::function<void()> fn, Scope& owner) {
    auto t = std::make_shared<Timer>();
    t->due = clock_.now() + std::max(0.0, delayMs);
    t->seq = seq_++;
    t->fn = std::move(fn);
    timers_.push_back(t);
    return owner.own(t);
}

Handle Timers::every(double intervalMs, std::function<void()> fn, Scope& owner, int repeatCount) {
    auto t = std::make_shared<Timer>();
    // At least 1 ms, so each firing moves `due` forward and runDue() can tell a repeating timer by
    // its interval above 0.
    t->interval = std::max(1.0, intervalMs);
    t->due = clock_.now() + t->interval;
    t->repeatsLeft = repeatCount;
    t->seq = seq_++;
    t->fn = std::move(fn);
    timers_.push_back(t);
    return owner.own(t);
}

Handle Timers::everyFrame(std::function<void()> fn, Scope& owner) {
    auto h = std::make_shared<FrameHook>();
    h->fn = std::move(fn);
    frame_.push_back(h);
    return owner.own(h);
}

Handle Timers::everyFrame(std::function<void()> fn, Scope& owner, std::function<bool()> wanted) {
    auto h = std::make_shared<FrameHook>();
    h->fn = std::move(fn);
    h->wanted = std::move(wanted);
    frame_.push_back(h);
    return owner.own(h);
}

Handle Timers::nextFrame(std::function<void()> fn, Scope& owner) {
    auto h = std::make_shared<FrameHook>();
    h->fn = std::move(fn);
    h->once = true;
    frame_.push_back(h);
    return owner.own(h);
}

double Timers::nextDue() const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& t : timers_)
        if (!t->dead) best = std::min(best, t->due);
    return best;
}

void Timers::runDue(double now) {
    // Searches afresh after each callback, as it may have added or cancelled timers. Equal due
    // times go by `seq`, the order of scheduling.
    for (;;) {
        std::shared_ptr<Timer> next;
        for (auto& t : timers_) {
            if (t->dead || t->due > now) continue;
            if (!next || t->due < next->due || (t->due == next->due && t->seq < next->seq)) next = t;
        }
        if (!next) break;
        // The copy keeps the callback callable after the timer's own is cleared below.
        auto fn = next->fn;
        if (next->interval > 0 && next->repeatsLeft != 1) {
            if (next->repeatsLeft > 1) --next->repeatsLeft;
            // Counts from the due time, not from `now`, so late runs don't drift and missed
            // firings are made up: due 10, interval 10 and now 35 fires for 10, 20 and 30, leaving
            // 40.
            next->due += next->interval;
            next->seq = seq_++;
        } else {
            next->dead = true;
            next->fn = nullptr;  // a finished timer keeps nothing it captured alive
        }
        if (fn) fn();
    }
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
}

void Timers::tickFrame() {
    auto hooks = frame_;
    for (auto& h : hooks) {
        // Catches hooks that an earlier callback of this same tick has marked dead.
        if (h->dead) continue;
        auto fn = h->fn;
        if (h->once) {
            h->dead = true;
            h->fn = nullptr;
        }
        if (fn) fn();
    }
    std::erase_if(frame_, [](const auto& h) { return h->dead; });
}

bool Timers::wantsFrames() const {
    return std::any_of(frame_.begin(), frame_.end(),
                       [](const auto& h) { return !h->dead && (!h->wanted || h->wanted()); });
}

std::size_t Timers::pendingCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->dead; }) +
           std::count_if(frame_.begin(), frame_.end(), [](auto& h) { return !h->dead; });
}

}  // namespace lullen::engine
