#pragma once
// The two hooks of an HttpClient that only a local stand-in server and the test and scenario harnesses
// use; the game itself never needs them.
#include <chrono>
#include <functional>
#include <vector>

#include "platform/lifetime/Scope.h"

namespace lullen::platform {

class HttpClient;

/// Hooks on a client for a local peer that holds some answers on purpose, and for harnesses that wait for
/// the network between ticks.
struct HttpClientHooks {
    /// The client-side ports of the connections whose requests the peer is holding. Called on the client's
    /// thread only, from poll() and settle(), so the peer may also use the call to release answers that
    /// have come due on game time.
    using HeldPorts = std::function<std::vector<int>()>;

    /// Connects a local peer to `client`, replacing an earlier one. The peer stays connected until `owner`
    /// is cancelled; either side may go first.
    static void attachPeer(HttpClient& client, HeldPorts heldLocalPorts, Scope& owner);

    /// Blocks up to `bound` of real time until every request in flight has finished or is known to be held
    /// by the peer. Delivers nothing: the following poll() does. A request that never settles (an
    /// unreachable remote address) is waited on for at most `bound` over its whole life. Returns true when
    /// that state was reached, false when some request was given up on.
    static bool settle(HttpClient& client, std::chrono::milliseconds bound = std::chrono::milliseconds(3000));
};

}  // namespace lullen::platform
