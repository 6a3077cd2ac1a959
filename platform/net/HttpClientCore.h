#pragma once
// What HttpClient's two transports (libcurl on the desktop, the page's fetch in the browser) share: the
// address check, error results, the local peer's link, and delivery of finished requests in send order.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/lifetime/Scope.h"
#include "platform/net/HttpClientHooks.h"
#include "platform/net/HttpResult.h"
#include "platform/net/HttpTransfer.h"

namespace lullen::platform::detail {

using TransferPtr = std::shared_ptr<HttpTransfer>;

/// Whether `url` starts with `prefix`, ignoring case (`prefix` is lower case).
bool startsNoCase(const std::string& url, const char* prefix);
/// Whether `url` is an http or https address.
bool hasWebScheme(const std::string& url);
/// A result that failed for `kind`, with its reason.
HttpResult failure(HttpErrorKind kind, std::string text);

/// A local peer's held-port check, owned by the peer's scope; once cancelled it reports nothing held.
struct PeerLink final : Cancellable {
    HttpClientHooks::HeldPorts heldPorts;
    void cancel() override { heldPorts = nullptr; }
    bool done() const override { return !heldPorts; }
};

/// Calls back every request of `ready` that is neither closed nor delivered, in send order (not
/// completion order, so that a run under the manual clock repeats exactly), and empties it.
void deliverInSendOrder(std::vector<TransferPtr>& ready);
/// Requests sent and not yet delivered nor closed, running (`active`) or waiting for the next poll (`ready`).
std::size_t countInFlight(const std::vector<TransferPtr>& active, const std::vector<TransferPtr>& ready);

}  // namespace lullen::platform::detail
