/*
 * Scales raw sample buffers in place and measures their peak, with one branch per sample format.
 * Both functions step through whole samples, so trailing bytes too few to fill one are left alone.
 * Multi-byte samples are copied in and out with memcpy because the byte buffer need not be aligned
 * for them.
 */
#include "platform/audio/SampleGain.h"

#include <SDL_audio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lullen::platform {

bool gainFormatSupported(std::uint16_t format) {
    return format == AUDIO_S16SYS || format == AUDIO_F32SYS || format == AUDIO_U8 || format == AUDIO_S8;
}

bool amplifyWithClipping(std::uint8_t* bytes, std::size_t length, std::uint16_t format, float gain) {
    if (format == AUDIO_S16SYS) {
        for (std::size_t i = 0; i + 2 <= length; i += 2) {
            std::int16_t s;
            std::memcpy(&s, bytes + i, 2);
            // The product is rounded and clamped as a long before it is narrowed: 20000 at gain 2
            // gives 40000, stored as 32767 instead of wrapping to a negative value.
            long v = std::lround(s * static_cast<double>(gain));
            s = static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
            std::memcpy(bytes + i, &s, 2);
        }
        return true;
    }
    if (format == AUDIO_F32SYS) {
        for (std::size_t i = 0; i + 4 <= length; i += 4) {
            float s;
            std::memcpy(&s, bytes + i, 4);
            s = std::clamp(s * gain, -1.0f, 1.0f);
            std::memcpy(bytes + i, &s, 4);
        }
        return true;
    }
    if (format == AUDIO_U8 || format == AUDIO_S8) {
        // Unsigned 8-bit samples rest at 128, so the bias comes off before scaling and goes back
        // after: byte 192 is 64, gain 2 makes it 128, the clamp 127, and 255 is stored.
        const int bias = format == AUDIO_U8 ? 128 : 0;
        for (std::size_t i = 0; i < length; ++i) {
            int s = format == AUDIO_U8 ? bytes[i] - bias : static_cast<std::int8_t>(bytes[i]);
            long v = std::clamp(std::lround(s * static_cast<double>(gain)), -128L, 127L);
            bytes[i] = static_cast<std::uint8_t>(v + bias);
        }
        return true;
    }
    return false;
}

float peakLevel(const std::uint8_t* bytes, std::size_t length, std::uint16_t format) {
    double peak = 0;
    if (format == AUDIO_S16SYS) {
        for (std::size_t i = 0; i + 2 <= length; i += 2) {
            std::int16_t s;
            std::memcpy(&s, bytes + i, 2);
            // The divisor is the magnitude of the most negative sample, so -32768 gives exactly 1
            // and 32767 just under it.
            peak = std::max(peak, std::abs(static_cast<double>(s)) / 32768.0);
        }
    } else if (format == AUDIO_F32SYS) {
        for (std::size_t i = 0; i + 4 <= length; i += 4) {
            float s;
            std::memcpy(&s, bytes + i, 4);
            peak = std::max(peak, static_cast<double>(std::abs(s)));
        }
    } else if (format == AUDIO_U8 || format == AUDIO_S8) {
        for (std::size_t i = 0; i < length; ++i) {
            int s = format == AUDIO_U8 ? bytes[i] - 128 : static_cast<std::int8_t>(bytes[i]);
            peak = std::max(peak, std::abs(s) / 128.0);
        }
    }
    // Float samples may lie beyond full scale; the integer formats cannot exceed 1 here.
    return static_cast<float>(std::min(peak, 1.0));
}

}  // namespace lullen::platform
