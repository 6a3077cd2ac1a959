/*
 * Parks server threads in hold() until sweep(), on the game's thread, marks their entries
 * released. Both work on one list under one mutex, and a shared condition variable wakes all
 * waiters to check their own entry.
 */
#include "services/AnswerHold.h"

#include <chrono>

namespace lullen::services {

AnswerHold::AnswerHold(std::function<std::int64_t()> gameNow) : gameNow_(std::move(gameNow)) {}

bool AnswerHold::hold(int clientPort, std::int64_t delayMs) {
    std::unique_lock lock(mutex_);
    if (stopping_) return false;
    // A list keeps this iterator valid while other threads add and erase entries during the wait.
    auto it = entries_.insert(entries_.end(), Entry{clientPort, delayMs, std::nullopt, false});
    // The real-time limit only keeps a thread from waiting forever when nobody sweeps.
    bool released = wake_.wait_for(lock, std::chrono::minutes(10), [&] { return it->released || stopping_; });
    bool ok = released && it->released && !stopping_;
    entries_.erase(it);
    return ok;
}

std::vector<int> AnswerHold::sweep() {
    std::lock_guard lock(mutex_);
    std::vector<int> held;
    if (entries_.empty()) return held;
    std::int64_t now = gameNow_();
    bool any = false;
    for (auto& e : entries_) {
        if (e.released) continue;
        // The delay runs from the first sweep that sees the entry: stamped at 1000 with delay 500,
        // it is released by the first sweep at 1500 or later.
        if (!e.since) e.since = now;
        if (now - *e.since >= e.delay) {
            e.released = true;
            any = true;
        } else {
            held.push_back(e.port);
        }
    }
    if (any) wake_.notify_all();
    return held;
}

std::size_t AnswerHold::count() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.released ? 0 : 1;
    return n;
}

void AnswerHold::shutdown() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
}

}  // namespace lullen::services
