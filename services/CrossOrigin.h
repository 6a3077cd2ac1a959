#pragma once
// Which web pages may read the local services' answers, and the cross-origin headers that tell a browser so.
#include <string>
#include <utility>
#include <vector>

namespace lullen::services {

/// Response headers as name and value.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

/// The origins whose pages may read the answers. An empty list stands for the loopback origins the browser
/// build is served from during development: http on 127.0.0.1, localhost or [::1], on any port. Otherwise
/// an origin is allowed only when it equals one of the list exactly (scheme, host and port; the list's
/// entries are taken in lower case and without a trailing "/").
class CrossOriginPolicy {
public:
    /// A policy allowing `origins` (empty: the loopback origins).
    explicit CrossOriginPolicy(std::vector<std::string> origins = {});

    /// True when a page of `origin` (a request's Origin header) may read the answers.
    bool allows(const std::string& origin) const;

    /// The headers of an ordinary answer to a request from `origin` (empty when the request had none).
    HeaderList answerHeaders(const std::string& origin) const;

    /// The headers of the answer to a preflight from `origin` asking for `method`; empty when the origin is
    /// not allowed or the method is not one the routes answer, so the browser refuses the real request.
    HeaderList preflightHeaders(const std::string& origin, const std::string& method) const;

private:
    std::vector<std::string> origins_;
};

/// True when `origin` is an http origin on a loopback host (127.0.0.1, localhost, [::1]) with an optional port.
bool isLoopbackOrigin(const std::string& origin);

}  // namespace lullen::services
