#pragma once
// The second ad network's wrapper. This build has no such SDK: it never becomes ready, so the
// document's `chartBoost` stays none.
#include <string>

#include "engine/core/EventDispatcher.h"

namespace lullen::game {

/// The wrapper; "INIT_READY" would announce the network's readiness.
class ChartboostAs : public engine::EventDispatcher {
public:
    static constexpr const char* INIT_READY = "INIT_READY";
    ChartboostAs(std::string androidAppId, std::string androidSigId, std::string iosAppId, std::string iosSigId) {}
    /// The network's instance once ready; none in this build.
    void* getChartboostInstance() const { return nullptr; }
};

}  // namespace lullen::game
