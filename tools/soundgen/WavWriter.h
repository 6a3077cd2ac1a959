// Writes mono 16-bit PCM WAV files.
#pragma once

#include <filesystem>
#include <vector>

namespace lullen::soundgen {

/// Writes `samples` (in [-1, 1]) as a mono 16-bit PCM WAV file through a temporary file; false on failure.
bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

}  // namespace lullen::soundgen
