// The build renders every sound the game asks for, as playable, distinct, non-silent WAV files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// LULLEN_BINARY_DIR comes from the build as a string literal, and the sounds must have been
// rendered there before these tests run.
const std::filesystem::path kSoundDir = std::filesystem::path(LULLEN_BINARY_DIR) / "sounds";

const std::vector<std::string> kRequired = {
    "alarm",    "apeat",     "beep",       "btpress",    "click",    "cut1",     "dsound", "heartsound",
    "hotwater", "objectPut", "objectPut1", "oilPouring", "powder2",  "scratch",  "starmc", "waterput",
    "crybaby",  "mixer1",    "wat1",       "song",       "bornbaby", "milkbaby", "bgSound"};

// Names that must also pass the seam check. Every one is in kRequired too, while "song" is left
// out although it may be long.
const std::set<std::string> kLoops = {"mixer1", "wat1", "bornbaby", "milkbaby", "bgSound"};

struct Pcm {
    SDL_AudioSpec layout{};
    std::vector<std::int16_t> samples;
};

// Takes the data as 16-bit samples whatever the header says, so 88200 bytes become 44100 samples.
// SDL owns the loaded buffer until SDL_FreeWAV, hence the copy before it is released. On failure
// the samples stay empty.
bool readWav(const std::filesystem::path& file, Pcm& out) {
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &out.layout, &buffer, &bytes)) return false;
    out.samples.resize(bytes / 2);
    std::memcpy(out.samples.data(), buffer, out.samples.size() * 2);
    SDL_FreeWAV(buffer);
    return true;
}

// Right for mono alone, since the samples of all channels are counted together: 44100 samples at
// 44100 Hz give one second.
double seconds(const Pcm& pcm) { return static_cast<double>(pcm.samples.size()) / pcm.layout.freq; }

double peak(const Pcm& pcm) {
    int top = 0;
    // Widened to int before abs, so -32768 yields 32768 and a peak of exactly 1.0.
    for (auto s : pcm.samples) top = std::max(top, std::abs(static_cast<int>(s)));
    return top / 32768.0;
}

}  // namespace

TEST(AudioGeneratedSounds, EveryRequiredNameIsAPlayableMonoWav) {
    for (const auto& name : kRequired) {
        SCOPED_TRACE(name);
        Pcm pcm;
        ASSERT_TRUE(readWav(kSoundDir / (name + ".wav"), pcm)) << SDL_GetError();
        EXPECT_EQ(pcm.layout.freq, 44100);
        EXPECT_EQ(pcm.layout.channels, 1);
        EXPECT_EQ(pcm.layout.format, AUDIO_S16LSB);
        EXPECT_GT(seconds(pcm), 0.01);
        EXPECT_GT(peak(pcm), 0.3) << "too quiet";
        // A peak of 0.5 doubled just reaches full scale; the limit leaves 0.01 of slack above
        // that.
        EXPECT_LE(peak(pcm), 0.51) << "game sounds leave headroom for volume 2";
        if (name != "bgSound" && name != "song") {
            EXPECT_LT(seconds(pcm), 5.0) << "game sounds are short";
        }
    }
}

TEST(AudioGeneratedSounds, TheLullabyIsALongSeamlessLoop) {
    Pcm pcm;
    ASSERT_TRUE(readWav(kSoundDir / "bgSound.wav", pcm));
    EXPECT_GE(seconds(pcm), 20.0);
    for (const auto& name : kLoops) {
        SCOPED_TRACE(name);
        Pcm loop;
        ASSERT_TRUE(readWav(kSoundDir / (name + ".wav"), loop));
        // The last sample runs into the first one without a jump larger than the sound's own motion.
        int seam = std::abs(loop.samples.back() - loop.samples.front());
        // As a fraction of full scale: a step of 3276 between last and first sample passes, 3277
        // fails.
        EXPECT_LT(seam / 32768.0, 0.1);
    }
}

TEST(AudioGeneratedSounds, SoundsAreDistinct) {
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const auto& name : kRequired) {
        Pcm pcm;
        ASSERT_TRUE(readWav(kSoundDir / (name + ".wav"), pcm));
        // The key is the entire sample data, so one differing sample makes two sounds distinct. On
        // a match emplace keeps the earlier entry, and it->second names the sound that was there
        // first.
        auto [it, fresh] = seen.emplace(pcm.samples, name);
        EXPECT_TRUE(fresh) << name << " sounds the same as " << it->second;
    }
}
