#include "services/ServerPool.h"

#include <chrono>

namespace lullen::services {

namespace {
// An extra worker that has had nothing to do for this long ends.
constexpr auto kExtraIdle = std::chrono::milliseconds(500);
}  // namespace

ServerPool::ServerPool(std::size_t base, std::size_t most) : base_(base), most_(most < base ? base : most) {}

ServerPool::~ServerPool() { shutdown(); }

void ServerPool::enqueue(std::function<void()> fn) {
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(fn));
    if (idle_ >= jobs_.size() || alive_ >= most_) {
        wake_.notify_one();
        return;
    }
    // Nobody free to take it: one more worker, lasting while there are fewer than the base.
    reapFinished();
    const bool lasting = alive_ < base_;
    ++alive_;
    Worker& w = workers_.emplace_back();
    w.thread = std::thread([this, &w, lasting] { work(w, lasting); });
}

void ServerPool::work(Worker& self, bool lasting) {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        const bool woken = lasting ? (wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); }), true)
                                   : wake_.wait_for(lock, kExtraIdle, [&] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty() && (stopping_ || !woken)) break;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
    --alive_;
    self.finished = true;
}

void ServerPool::reapFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void ServerPool::shutdown() {
    std::list<Worker> all;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        all.splice(all.end(), workers_);
    }
    wake_.notify_all();
    for (auto& w : all)
        if (w.thread.joinable()) w.thread.join();
}

std::size_t ServerPool::workers() const {
    std::lock_guard lock(mutex_);
    return alive_;
}

}  // namespace lullen::services
