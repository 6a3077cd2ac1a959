/*
 * Hands sound diagnostics on to logLine() unchanged, adding no tag.
 */
#include "platform/audio/AudioLog.h"

#include "platform/log/Log.h"

namespace lullen::platform {

void logAudioToStderr(const std::string& line) { logLine(line); }

}  // namespace lullen::platform
