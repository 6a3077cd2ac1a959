#pragma once
// Holds answers of delayed routes for a span of game time. Server threads wait here; the game's thread
// reads game time, releases what has come due and learns which connections are still held.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <vector>

namespace lullen::services {

/// The waiting room of delayed answers.
class AnswerHold {
public:
    /// `gameNow` gives game milliseconds; it is only ever called from sweep(), on the game's thread.
    explicit AnswerHold(std::function<std::int64_t()> gameNow);

    /// Server thread: waits until `delayMs` of game time have passed since the game's thread first saw
    /// this answer waiting. Returns false when shut down (or after a long real-time safety limit).
    bool hold(int clientPort, std::int64_t delayMs);

    /// Game thread: stamps newly held answers with the current game time, releases those that are due,
    /// and returns the client ports of the connections still held.
    std::vector<int> sweep();

    /// How many answers are held right now.
    std::size_t count() const;

    /// Releases every held answer as a failure and refuses new ones.
    void shutdown();

private:
    struct Entry {
        int port = 0;
        std::int64_t delay = 0;
        std::optional<std::int64_t> since;
        bool released = false;
    };
    std::function<std::int64_t()> gameNow_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::list<Entry> entries_;
    bool stopping_ = false;
};

}  // namespace lullen::services
