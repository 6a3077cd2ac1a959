#pragma once
// Internal state of one request, shared by its HttpRequest handles and the HttpClient that runs it. The
// browser build runs requests through the page's fetch, the desktop build through libcurl.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/lifetime/Scope.h"
#include "platform/net/HttpRequest.h"

namespace lullen::platform::detail {

/// One request from sending to delivery; cancelling it (closing any of its handles, or cancelling its owner
/// scope) drops the callback at once and the transfer at the next poll.
struct HttpTransfer final : Cancellable {
    HttpRequestDescription request;
    HttpCallback callback;
    std::string postData;
#ifdef __EMSCRIPTEN__
    int fetchId = 0;  ///< the page's handle on the fetch, 0 when none runs
#else
    CURL* easy = nullptr;
#endif
    std::string body;
    std::size_t limit = 0;
    std::uint64_t seq = 0;       ///< send order; answers of one poll are delivered in this order
    std::int64_t startedAt = 0;  ///< game ms when sent
    bool connected = false;      ///< the connection (and TLS) stands
    int localPort = 0;           ///< the client-side port once connected
    bool tooLarge = false;
    bool closed = false;    ///< close() was called
    bool finished = false;  ///< the result is known
    bool delivered = false;
    std::chrono::steady_clock::duration settleSpent{};  ///< real time settle() has waited on it
    HttpResult result;
#ifndef __EMSCRIPTEN__
    char errorBuffer[CURL_ERROR_SIZE] = {};
#endif

    void cancel() override {
        closed = true;
        callback = nullptr;  // release what the callback holds now, not at the next poll
    }
    bool done() const override { return closed || delivered; }
};

}  // namespace lullen::platform::detail
