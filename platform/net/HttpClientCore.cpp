// The transport-independent half of HttpClient; each transport defines the rest (HttpClient.cpp on
// libcurl, HttpClientFetch.cpp on the page's fetch).
#include "platform/net/HttpClientCore.h"

#include <algorithm>
#include <cctype>

#include "platform/net/HttpClient.h"

namespace lullen::platform {

namespace detail {

bool startsNoCase(const std::string& url, const char* prefix) {
    std::size_t n = std::char_traits<char>::length(prefix);
    if (url.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
}

bool hasWebScheme(const std::string& url) { return startsNoCase(url, "http://") || startsNoCase(url, "https://"); }

HttpResult failure(HttpErrorKind kind, std::string text) {
    HttpResult r;
    r.ok = false;
    r.error = kind;
    r.errorText = std::move(text);
    return r;
}

// Sorting by seq hides the order in which the network finished: if requests 3 and 1 are ready, 1
// is delivered first.
void deliverInSendOrder(std::vector<TransferPtr>& ready) {
    std::vector<TransferPtr> batch;
    // Callbacks may send requests that fail at once and land in ready. With the list swapped out
    // they wait for the next poll() and do not disturb this loop.
    batch.swap(ready);
    std::sort(batch.begin(), batch.end(), [](const TransferPtr& a, const TransferPtr& b) { return a->seq < b->seq; });
    for (auto& t : batch) {
        // Checked at each transfer's turn, so a callback can still close a later one of the same
        // batch.
        if (t->closed || t->delivered) continue;
        t->delivered = true;
        // Moved to a local so that the callback and its captures are released after this turn,
        // even if a scope keeps the transfer.
        HttpCallback cb = std::move(t->callback);
        t->callback = nullptr;
        if (cb) cb(t->result);
        t->result = HttpResult{};  // an owner scope may keep the transfer a while: not its answer
    }
}

// Closed transfers can linger in either list until the next poll(), so they are left out here.
std::size_t countInFlight(const std::vector<TransferPtr>& active, const std::vector<TransferPtr>& ready) {
    std::size_t n = 0;
    for (auto& t : active) {
        if (!t->closed) ++n;
    }
    for (auto& t : ready) {
        if (!t->closed && !t->delivered) ++n;
    }
    return n;
}

}  // namespace detail

HttpRequest HttpClient::get(const std::string& url, HttpCallback done) {
    return send(HttpRequestDescription{HttpMethod::Get, url, {}}, std::move(done));
}

HttpRequest HttpClient::post(const std::string& url, const FormFields& form, HttpCallback done) {
    return send(HttpRequestDescription{HttpMethod::Post, url, form}, std::move(done));
}

HttpRequest HttpClient::get(const std::string& url, HttpCallback done, Scope& owner) {
    return send(HttpRequestDescription{HttpMethod::Get, url, {}}, std::move(done), owner);
}

HttpRequest HttpClient::post(const std::string& url, const FormFields& form, HttpCallback done, Scope& owner) {
    return send(HttpRequestDescription{HttpMethod::Post, url, form}, std::move(done), owner);
}

HttpRequest HttpClient::send(const HttpRequestDescription& request, HttpCallback done, Scope& owner) {
    HttpRequest sent = send(request, std::move(done));
    // Registering after sending leaves no gap, since callbacks run only from poll(), even for a
    // request that failed at once.
    owner.own(sent.transfer_);
    return sent;
}

}  // namespace lullen::platform
