#pragma once
// A handle on one request sent through HttpClient.
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpRequestDescription.h"
#include "platform/net/HttpResult.h"

namespace lullen::platform {

/// Called once, from HttpClient::poll, with the request's outcome.
using HttpCallback = std::function<void(const HttpResult&)>;

namespace detail {
struct HttpTransfer;
}

/// A copyable handle on a sent request. Dropping the handle does not cancel the request (reports may be
/// fire-and-forget); close() does, and so does cancelling the scope that owns the request: after either
/// the callback never runs.
class HttpRequest {
public:
    /// An empty handle that refers to no request.
    HttpRequest() = default;

    /// Cancels the request: its callback never runs, its transfer is abandoned at the next poll.
    void close();

    /// True while the request may still deliver (sent, not delivered, not closed).
    bool pending() const;

    /// True when close() was called on this request.
    bool closed() const;

    /// The request's text form for diagnostics (empty for an empty handle).
    std::string text() const;

    /// The request as it was sent (method, address, form).
    const HttpRequestDescription& description() const;

    /// True when the handle refers to a request.
    explicit operator bool() const { return transfer_ != nullptr; }

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer) : transfer_(std::move(transfer)) {}
    std::shared_ptr<detail::HttpTransfer> transfer_;
};

}  // namespace lullen::platform
