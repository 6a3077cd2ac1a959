#include "platform/audio/AudioLog.h"

#include <cstdio>

namespace lullen::platform {

void logAudioToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace lullen::platform
