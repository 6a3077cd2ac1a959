#pragma once
// A loopback address where nothing listens, for runs that must find the publisher's servers unreachable.

namespace lullen::services {

/// A loopback port that was free a moment ago and is now closed: connecting to it is refused.
int closedLoopbackPort();

}  // namespace lullen::services
