// Amplification and peak measurement of raw sample buffers in the output's format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lullen::platform {

/// True when `format` (an SDL_AudioFormat) is one that amplifyWithClipping and peakLevel understand:
/// signed 16-bit and 32-bit float in the machine's byte order, and 8-bit.
bool gainFormatSupported(std::uint16_t format);

/// Multiplies every sample of `bytes` by `gain`, clipping at full scale; false (buffer unchanged) if the
/// format is not supported.
bool amplifyWithClipping(std::uint8_t* bytes, std::size_t length, std::uint16_t format, float gain);

/// The largest sample magnitude in the buffer as a fraction of full scale (0..1); 0 if unsupported.
float peakLevel(const std::uint8_t* bytes, std::size_t length, std::uint16_t format);

}  // namespace lullen::platform
