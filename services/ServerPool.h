#pragma once
// The local services' worker threads: a handful for the usual traffic, and one more for as long as it is
// needed whenever every worker is busy, so an answer held back by a "delay" fault never keeps a new
// request waiting.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace lullen::services {

/// A task queue for the HTTP server with `base` lasting workers and, beyond them, short-lived ones made
/// when no worker is free (at most `most` in all; more requests then wait their turn).
class ServerPool : public httplib::TaskQueue {
public:
    /// The usual number of workers; each answer takes well under a millisecond of one.
    static constexpr std::size_t kBaseWorkers = 4;
    /// The most workers at once: every answer a test holds back at the same time.
    static constexpr std::size_t kMostWorkers = 256;

    explicit ServerPool(std::size_t base = kBaseWorkers, std::size_t most = kMostWorkers);
    ~ServerPool() override;

    /// Runs `fn` on a free worker, or on a new one when every worker is busy.
    void enqueue(std::function<void()> fn) override;
    /// Lets the workers finish what they hold and joins them.
    void shutdown() override;

    /// Workers alive now.
    std::size_t workers() const;

private:
    struct Worker {
        std::thread thread;
        bool finished = false;
    };
    void work(Worker& self, bool lasting);
    void reapFinished();

    const std::size_t base_, most_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::list<Worker> workers_;
    std::size_t idle_ = 0;
    std::size_t alive_ = 0;
    bool stopping_ = false;
};

}  // namespace lullen::services
