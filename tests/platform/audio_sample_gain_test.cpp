// Amplification with clipping and peak measurement on raw sample buffers.
#include <SDL_audio.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio/SampleGain.h"

using namespace lullen::platform;

namespace {

// Gives the raw bytes in the machine's own order, which matches the SYS formats used below. memcpy
// avoids reading one type through a pointer to another.
template <typename T>
std::vector<std::uint8_t> bytesOf(const std::vector<T>& samples) {
    std::vector<std::uint8_t> bytes(samples.size() * sizeof(T));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// The reverse of bytesOf; the byte count must be a whole multiple of sizeof(T).
template <typename T>
std::vector<T> samplesOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<T> samples(bytes.size() / sizeof(T));
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    return samples;
}

}  // namespace

TEST(AudioSampleGain, Signed16IsAmplifiedAndClippedAtFullScale) {
    auto bytes = bytesOf<std::int16_t>({0, 1000, -1000, 16000, 20000, -20000, 32767, -32768});
    ASSERT_TRUE(amplifyWithClipping(bytes.data(), bytes.size(), AUDIO_S16SYS, 2.0f));
    // The range is not symmetrical: 20000 doubled is 40000 and is held at 32767, while -40000 is
    // held at -32768 and not at -32767.
    EXPECT_EQ(samplesOf<std::int16_t>(bytes),
              (std::vector<std::int16_t>{0, 2000, -2000, 32000, 32767, -32768, 32767, -32768}));
}

TEST(AudioSampleGain, FloatIsClippedToUnitRange) {
    auto bytes = bytesOf<float>({0.25f, -0.25f, 0.75f, -0.9f});
    ASSERT_TRUE(amplifyWithClipping(bytes.data(), bytes.size(), AUDIO_F32SYS, 2.0f));
    // Exact comparison works because 0.25 and 0.5 have exact binary forms and the other two are
    // clipped to 1 and -1.
    EXPECT_EQ(samplesOf<float>(bytes), (std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f}));
}

TEST(AudioSampleGain, Unsigned8KeepsItsMidpoint) {
    std::vector<std::uint8_t> bytes = {128, 138, 118, 250, 5};
    ASSERT_TRUE(amplifyWithClipping(bytes.data(), bytes.size(), AUDIO_U8, 2.0f));
    // Silence is 128 in this format, so the gain applies to the distance from it: 138 is +10,
    // becomes +20 and gives 148. 250 would reach 372 and is held at 255; 5 would reach -118 and is
    // held at 0.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{128, 148, 108, 255, 0}));
}

TEST(AudioSampleGain, UnsupportedFormatLeavesTheBufferAlone) {
    auto bytes = bytesOf<std::int32_t>({1000, -1000});
    auto before = bytes;
    // Refusal is told by the return value, and not one byte may have changed by then. Peak
    // measurement answers 0 for the same format.
    EXPECT_FALSE(amplifyWithClipping(bytes.data(), bytes.size(), AUDIO_S32SYS, 2.0f));
    EXPECT_EQ(bytes, before);
    EXPECT_EQ(peakLevel(bytes.data(), bytes.size(), AUDIO_S32SYS), 0.0f);
}

TEST(AudioSampleGain, PeakIsTheLargestMagnitude) {
    auto s16 = bytesOf<std::int16_t>({100, -16384, 8000});
    // The largest magnitude is the negative sample: 16384 / 32768 is 0.5.
    EXPECT_FLOAT_EQ(peakLevel(s16.data(), s16.size(), AUDIO_S16SYS), 0.5f);
    auto f32 = bytesOf<float>({0.1f, -0.3f, 0.2f});
    EXPECT_FLOAT_EQ(peakLevel(f32.data(), f32.size(), AUDIO_F32SYS), 0.3f);
}
