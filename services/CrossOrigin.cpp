#include "services/CrossOrigin.h"

#include <algorithm>
#include <cctype>

namespace lullen::services {

namespace {

// The game sends GET and form POSTs; a form's content type needs no preflight, but a browser that asks
// anyway (or a page that adds a header) gets an answer it accepts.
constexpr const char* kMethods = "GET, POST";
constexpr const char* kHeaders = "Content-Type";
// How long a browser may reuse a preflight's answer, in seconds.
constexpr const char* kPreflightMaxAge = "600";

bool allDigits(const std::string& text) {
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

CrossOriginPolicy::CrossOriginPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {
    for (auto& o : origins_) {
        std::transform(o.begin(), o.end(), o.begin(), [](unsigned char c) { return std::tolower(c); });
        while (!o.empty() && o.back() == '/') o.pop_back();
    }
}

bool isLoopbackOrigin(const std::string& origin) {
    for (const char* host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string prefix = host;
        if (origin.rfind(prefix, 0) != 0) continue;
        const std::string rest = origin.substr(prefix.size());
        if (rest.empty()) return true;
        if (rest[0] == ':' && allDigits(rest.substr(1))) return true;
    }
    return false;
}

bool CrossOriginPolicy::allows(const std::string& origin) const {
    if (origin.empty()) return false;
    if (origins_.empty()) return isLoopbackOrigin(origin);
    return std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

HeaderList CrossOriginPolicy::answerHeaders(const std::string& origin) const {
    // Whatever the origin, the answer's headers depend on it: a cache between must not hand one page's
    // answer to another.
    HeaderList headers = {{"Vary", "Origin"}};
    // The allowed origin is named, never "*"; no credentials are allowed, so the browser sends no cookies.
    if (allows(origin)) headers.emplace_back("Access-Control-Allow-Origin", origin);
    return headers;
}

HeaderList CrossOriginPolicy::preflightHeaders(const std::string& origin, const std::string& method) const {
    if (!allows(origin) || (method != "GET" && method != "POST")) return {};
    return {
        {"Vary", "Origin"},
        {"Access-Control-Allow-Origin", origin},
        {"Access-Control-Allow-Methods", kMethods},
        {"Access-Control-Allow-Headers", kHeaders},
        {"Access-Control-Max-Age", kPreflightMaxAge},
    };
}

}  // namespace lullen::services
