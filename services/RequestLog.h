#pragma once
// The record of every request the local services received, in memory and as a JSON-lines file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace lullen::services {

/// One received request.
struct RecordedRequest {
    std::uint64_t seq = 0;  ///< 1 for the first request of a run
    std::string method;     ///< "GET" or "POST"
    std::string address;    ///< the full address as received, e.g. "http://127.0.0.1:4711/promo/index.php?r=..."
    std::string path;       ///< the decoded path, e.g. "/promo/index.php"
    std::string query;      ///< the raw text after "?", empty without one
    std::string form;       ///< the raw url-encoded body of a form POST
    std::vector<std::pair<std::string, std::string>> formFields;  ///< the decoded form fields in order
    std::string route;  ///< the route name ("consent.php", "sendData/click", ...); the path when unknown
    std::string fault;  ///< the faults applied, e.g. "delay:500", empty for none

    /// True when the address or the form (raw or decoded as "name=value") holds `text`.
    bool contains(const std::string& text) const;
};

/// A thread-safe list of requests, mirrored line by line to a file when one is given.
class RequestLog {
public:
    /// Starts a fresh log; with a non-empty `file`, that file is truncated and written as JSON lines.
    explicit RequestLog(const std::filesystem::path& file = {});

    /// Adds a request (its seq is assigned here) and writes its line.
    void add(RecordedRequest request);

    /// A copy of every request so far, oldest first.
    std::vector<RecordedRequest> all() const;

    /// The requests whose address or form holds `text`.
    std::vector<RecordedRequest> containing(const std::string& text) const;

    /// How many requests hold `text` in their address or form.
    std::size_t countContaining(const std::string& text) const;

    /// The JSON line written for a request.
    static std::string jsonLine(const RecordedRequest& request);

private:
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::ofstream file_;
};

}  // namespace lullen::services
