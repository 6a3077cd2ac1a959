// The folder that holds the running program, which an installed game finds its data from.
#pragma once

#include <filesystem>
#include <optional>

namespace lullen::platform {

/// The folder of the running executable, or nothing when the system cannot tell.
std::optional<std::filesystem::path> executableFolder();

}  // namespace lullen::platform
