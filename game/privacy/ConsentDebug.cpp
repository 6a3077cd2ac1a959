#include "game/privacy/ConsentDebug.h"
#include "platform/log/Log.h"

#include <cstdio>

namespace lullen::game {

namespace {
ConsentLog& sink() {
    static ConsentLog s;  // reset by BootUp::resetForNewRun through setConsentDebugSink({})
    return s;
}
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
