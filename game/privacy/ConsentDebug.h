// The consent subsystem's debug output: one run-wide sink, the program's log unless a test or host replaces it.
#pragma once

#include <string>

#include "game/privacy/ConsentLog.h"

namespace lullen::game {

/// Writes one line to the consent debug output.
void consentDebug(const std::string& line);

/// Replaces the consent debug output for this run; an empty sink restores the log.
void setConsentDebugSink(ConsentLog sink);

/// The sink as a ConsentLog, for components that take one.
ConsentLog consentDebugLog();

}  // namespace lullen::game
