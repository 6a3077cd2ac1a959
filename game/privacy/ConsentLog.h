// Where the consent code writes its log lines.
#pragma once

#include <functional>
#include <string>

namespace lullen::game {

/// Receives one log line (without a trailing line break); an empty sink drops the line.
using ConsentLog = std::function<void(const std::string&)>;

}  // namespace lullen::game
