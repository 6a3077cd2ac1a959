#pragma once
// Pictures of the stage as PNG files (headless rendering).
#include <string>

namespace lullen::engine {
class Runtime;
}

namespace lullen::game {

/// Renders the stage at its design size and writes it as PNG; false with `error` when it cannot.
bool saveStagePicture(engine::Runtime& rt, const std::string& path, std::string& error);

}  // namespace lullen::game
