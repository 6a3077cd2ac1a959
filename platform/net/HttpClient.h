#pragma once
// HTTP GET and form POST driven from the game's main loop: on libcurl's multi interface on the desktop,
// on the page's fetch in the browser.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lifetime/Scope.h"
#include "platform/net/HttpRequest.h"

namespace lullen::platform {

/// Game time in milliseconds; under a manual test clock it is the test's clock.
using GameMillis = std::function<std::int64_t()>;

/// Settings of an HttpClient.
struct HttpClientOptions {
    /// Game ms until the connection (and TLS) must stand. A browser page cannot see its connections, so the
    /// browser build applies only the total time-out.
    std::int64_t connectTimeoutMs = 10000;
    std::int64_t totalTimeoutMs = 30000;        ///< game ms until the whole answer must have arrived
    std::size_t maxAnswerBytes = 4u << 20;      ///< longer answers are cut off as TooLarge
    std::int64_t realSafetyTimeoutMs = 120000;  ///< a real-time limit (libcurl's, the page's), a net under game time
    std::string caFile;                         ///< extra CA bundle; empty uses the system's (desktop only)
    std::string userAgent = "Lullen/0.1";       ///< desktop only: a page cannot set its user agent
};

/// Sends requests and delivers their answers only from poll(), on the caller's thread. Time-outs are
/// measured on the injected game-time source, so a manual clock decides when a request times out.
class HttpClient {
public:
    /// Creates a client whose time-outs follow `now` (game milliseconds).
    explicit HttpClient(GameMillis now, HttpClientOptions options = {});
    /// Abandons every request in flight; none of them delivers.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET; the answer comes to `done` from a later poll().
    HttpRequest get(const std::string& url, HttpCallback done);
    /// Starts a GET owned by `owner`: once the owner's scope is cancelled the callback never runs.
    HttpRequest get(const std::string& url, HttpCallback done, Scope& owner);

    /// Starts a POST of url-encoded form fields; the answer comes to `done` from a later poll().
    HttpRequest post(const std::string& url, const FormFields& form, HttpCallback done);
    /// Starts a POST owned by `owner`: once the owner's scope is cancelled the callback never runs.
    HttpRequest post(const std::string& url, const FormFields& form, HttpCallback done, Scope& owner);

    /// Starts a request described by `request`.
    HttpRequest send(const HttpRequestDescription& request, HttpCallback done);
    /// Starts a request described by `request`, owned by `owner` (see get).
    HttpRequest send(const HttpRequestDescription& request, HttpCallback done, Scope& owner);

    /// Moves transfers on without blocking, applies game-time time-outs and runs the callbacks of finished
    /// requests. Call once per tick. Callbacks may send or close requests.
    void poll();

    /// Requests sent and not yet delivered or closed.
    std::size_t inFlight() const;

    /// The client's settings.
    const HttpClientOptions& options() const { return options_; }

private:
    friend struct HttpClientHooks;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    HttpClientOptions options_;
};

}  // namespace lullen::platform
