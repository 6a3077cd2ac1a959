// Where the sound code writes its diagnostics.
#pragma once

#include <functional>
#include <string>

namespace lullen::platform {

/// Receives one diagnostic line (without a trailing newline); the sound code tags its lines "[Sound] ".
using AudioLog = std::function<void(const std::string&)>;

/// The default diagnostic sink: the line in the program's log (platform/log/Log.h).
void logAudioToStderr(const std::string& line);

}  // namespace lullen::platform
