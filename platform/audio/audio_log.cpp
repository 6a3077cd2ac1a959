/*
 * Writes an audio log line to stderr and adds the newline.
 */
#include "platform/audio/audio_log.hpp"

#include <cstdio>

namespace lullen::platform {

void logAudioToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace lullen::platform
