#include "game/privacy/ConsentDebug.h"
#include "platform/log/Log.h"

#include <cstdio>

#include "game/run/RunRegistry.h"

namespace lullen::game {

namespace {
// The run's consent debug setting, an entry of the run's registry.
struct ConsentDebugSink {
    ConsentLog log;
};
ConsentLog& sink() { return RunRegistry::current().get<ConsentDebugSink>().log; }
}  // namespace

void consentDebug(const std::string& line) {
    if (sink())
        sink()(line);
    else
        platform::logLine(line);
}

void setConsentDebugSink(ConsentLog s) { sink() = std::move(s); }

ConsentLog consentDebugLog() {
    return [](const std::string& line) { consentDebug(line); };
}

}  // namespace lullen::game
