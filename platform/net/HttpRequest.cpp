/*
 * Forwards handle calls to the transfer shared with the client, and gives an empty handle neutral
 * answers instead of dereferencing null.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/HttpTransfer.h"

namespace lullen::platform {

void HttpRequest::close() {
    if (transfer_) transfer_->cancel();
}

bool HttpRequest::pending() const { return transfer_ && !transfer_->closed && !transfer_->delivered; }

bool HttpRequest::closed() const { return transfer_ && transfer_->closed; }

std::string HttpRequest::text() const { return transfer_ ? requestText(transfer_->request) : std::string(); }

const HttpRequestDescription& HttpRequest::description() const {
    // Static, so the reference returned for an empty handle outlives the call.
    static const HttpRequestDescription empty;
    return transfer_ ? transfer_->request : empty;
}

}  // namespace lullen::platform
