// Playback on SDL's dummy audio driver: start, stop, positions, loops, stop-all, volume, observation;
// an output opened after the sounds were asked for, on the dummy and the disk driver.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundLibrary.h"

using namespace lullen::platform;

namespace {

// LULLEN_BINARY_DIR is a string macro supplied by the build, and the sounds have to be generated
// into this folder before the tests run.
const std::filesystem::path kGenerated = std::filesystem::path(LULLEN_BINARY_DIR) / "sounds";

// A mixer on the dummy driver with a manual clock, and a library over the generated sounds.
class AudioMixer : public ::testing::Test {
protected:
    // Milliseconds. Starting away from zero means that a position of 0 right after play() can only
    // come from counting since the playback's own start.
    std::int64_t now = 1000;
    // Every diagnostic the mixer logs lands here, so a test can assert how many there were as well
    // as what they say.
    std::vector<std::string> lines;
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<SoundLibrary> library;

    // A failed ASSERT here skips the test body but not TearDown, which then resets a library
    // pointer that is still null.
    void SetUp() override {
        // Both callbacks capture the fixture and read its members at call time, so adding to `now`
        // is all it takes to move the mixer's clock.
        mixer = std::make_unique<Mixer>(
            MixerConfig{"dummy", [this] { return now; }, [this](const std::string& l) { lines.push_back(l); }});
        ASSERT_TRUE(mixer->live()) << "dummy output did not open";
        library = std::make_unique<SoundLibrary>(*mixer, std::vector{kGenerated});
    }

    // The library was built on a reference to the mixer, so it has to go first.
    void TearDown() override {
        library.reset();
        mixer.reset();
    }

    // ASSERT macros need a function returning void, so a missing sound is recorded with EXPECT and
    // the null pointer still goes back to the caller.
    std::shared_ptr<const Sound> sound(const std::string& name) {
        auto s = library->create(name);
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
};

}  // namespace

TEST_F(AudioMixer, PlayThenStop) {
    auto music = sound("bgSound");
    SoundChannel ch = mixer->play(music);
    EXPECT_TRUE(ch.isPlaying());
    EXPECT_GE(ch.voice(), 0);
    EXPECT_EQ(mixer->voicesSounding(), 1);
    EXPECT_TRUE(mixer->isPlaying("bgSound"));
    EXPECT_EQ(mixer->startedCount("bgSound"), 1);

    // The clock moves 1500 ms before the stop and 1500 ms after it. A position still counting
    // would read 3000 at the end; a frozen one reads 1500.
    now += 1500;
    ch.stop();
    EXPECT_FALSE(ch.isPlaying());
    EXPECT_FALSE(mixer->isPlaying("bgSound"));
    EXPECT_EQ(mixer->voicesSounding(), 0);
    now += 1500;
    EXPECT_EQ(ch.position(), 1500) << "position freezes when stopped";
    EXPECT_TRUE(lines.empty());
}

TEST_F(AudioMixer, PositionFollowsTheClockAndEndsAtTheLength) {
    auto pop = sound("dsound");
    const auto length = pop->lengthMs();
    // The test steps 40 ms into the sound and expects it to be still playing there, so the sound
    // must be longer than that.
    ASSERT_GT(length, 50);
    SoundChannel ch = mixer->play(pop);
    EXPECT_EQ(ch.position(), 0);
    now += 40;
    EXPECT_EQ(ch.position(), 40);
    // The clock is now 40 ms past the end, and the position is held at the length instead of
    // reading length + 40.
    now += length;
    EXPECT_FALSE(ch.isPlaying());
    EXPECT_EQ(ch.position(), length);
    EXPECT_FALSE(mixer->isPlaying("dsound"));
    EXPECT_EQ(mixer->startedCount("dsound"), 1);
}

TEST_F(AudioMixer, RepeatsPlayThatManyTimesAndPositionRestartsEachTime) {
    auto pop = sound("dsound");
    const auto length = pop->lengthMs();
    SoundChannel ch = mixer->play(pop, {.repeats = 3});
    // Two full rounds and 10 ms put the clock in the third round, where the position is (2 *
    // length + 10) - 2 * length = 10. One more length passes the end at 3 * length.
    now += 2 * length + 10;
    EXPECT_TRUE(ch.isPlaying());
    EXPECT_EQ(ch.position(), 10);
    now += length;
    EXPECT_FALSE(ch.isPlaying());
}

TEST_F(AudioMixer, LoopUntilStoppedNeverEndsByItself) {
    auto water = sound("wat1");
    SoundChannel ch = mixer->play(water, {.repeats = Mixer::kUntilStopped});
    // The product is 2,592,000,000, more than a 32-bit int holds, so the LL suffix makes the whole
    // multiplication run in 64 bits.
    now += 1000LL * 60 * 60 * 24 * 30;  // a month of game time
    EXPECT_TRUE(ch.isPlaying());
    EXPECT_LT(ch.position(), water->lengthMs());
    EXPECT_EQ(mixer->voicesSounding(), 1);
    ch.stop();
    EXPECT_FALSE(ch.isPlaying());
    EXPECT_EQ(mixer->voicesSounding(), 0);
}

// Two playbacks of one sound get a channel each. The started count keeps both, since it counts
// starts and a stop does not lower it.
TEST_F(AudioMixer, StoppingAHandleStopsOnlyItsOwnPlayback) {
    auto music = sound("bgSound");
    SoundChannel first = mixer->play(music);
    SoundChannel second = mixer->play(music);
    EXPECT_NE(first.voice(), second.voice());
    second.stop();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(mixer->voicesSounding(), 1);
    EXPECT_EQ(mixer->startedCount("bgSound"), 2);
}

TEST_F(AudioMixer, AStaleHandleDoesNotStopALaterPlaybackOnTheSameChannel) {
    auto music = sound("bgSound");
    SoundChannel old = mixer->play(music);
    const int voice = old.voice();
    // This goes straight to SDL_mixer, so `old` is never told to stop and still carries the
    // channel number that the next playback is given.
    Mix_HaltChannel(voice);  // the output finished it; its channel is free again
    SoundChannel fresh = mixer->play(music);
    ASSERT_EQ(fresh.voice(), voice);
    // The handle has to check that the channel still belongs to its own playback; halting by
    // channel number alone would silence `fresh`.
    old.stop();
    EXPECT_TRUE(Mix_Playing(voice));
    EXPECT_TRUE(fresh.isPlaying());
}

TEST_F(AudioMixer, StopAllReachesPlaybacksNoHandleIsKeptFor) {
    auto music = sound("bgSound");
    // The returned handle is dropped at once and the playback goes on, so a handle's lifetime does
    // not bound the sound's.
    mixer->play(music, {.repeats = Mixer::kUntilStopped});
    mixer->play(sound("wat1"), {.repeats = Mixer::kUntilStopped});
    SoundChannel kept = mixer->play(music);
    // Three playbacks give two names: bgSound runs twice but is listed once.
    EXPECT_EQ(mixer->playingNames(), (std::vector<std::string>{"bgSound", "wat1"}));
    mixer->stopAll();
    EXPECT_FALSE(kept.isPlaying());
    EXPECT_TRUE(mixer->playingNames().empty());
    EXPECT_EQ(mixer->voicesSounding(), 0);
    EXPECT_EQ(mixer->startedCount("bgSound"), 2);
}

TEST_F(AudioMixer, ChannelsAreAddedAsSoundsOverlap) {
    auto music = sound("bgSound");
    std::vector<SoundChannel> all;
    // SDL_mixer starts with 8 mixing channels, so 20 overlapping playbacks sound together only if
    // the mixer allocates more.
    for (int i = 0; i < 20; ++i) all.push_back(mixer->play(music));
    EXPECT_GE(mixer->voiceCount(), 20);
    EXPECT_EQ(mixer->voicesSounding(), 20);
    for (const auto& ch : all) EXPECT_TRUE(ch.isPlaying());
}

TEST_F(AudioMixer, VolumeTwoPlaysAnAmplifiedCopyTwiceAsLoud) {
    auto heart = sound("heartsound");
    const float normal = heart->peakAt(1.0f);
    // The peak is a fraction of full scale and must be clearly above silence for the doubling to
    // show. A peak of 0.4 is expected to become 0.8, while 0.6 is held at 1.0.
    ASSERT_GT(normal, 0.3f);
    EXPECT_NEAR(heart->peakAt(2.0f), std::min(1.0f, 2 * normal), 0.01f);
    EXPECT_EQ(heart->chunkFor(2.0f), heart->chunkFor(2.0f)) << "the amplified copy is cached";
    EXPECT_NE(heart->chunkFor(2.0f), heart->chunkFor(1.0f));

    SoundChannel loud = mixer->play(heart, {.volume = 2.0f});
    ASSERT_GE(loud.voice(), 0);
    // An SDL_mixer channel can only attenuate, so loudness above 1 has to be in the samples: the
    // channel plays the amplified chunk at full channel volume. Passing -1 to Mix_Volume reads the
    // volume without changing it.
    EXPECT_EQ(Mix_GetChunk(loud.voice()), heart->chunkFor(2.0f));
    EXPECT_EQ(Mix_Volume(loud.voice(), -1), MIX_MAX_VOLUME);

    // At or below 1 the original chunk is used and the channel does the scaling: 0.5 * 128 = 64.
    SoundChannel quiet = mixer->play(heart, {.volume = 0.5f});
    EXPECT_EQ(Mix_GetChunk(quiet.voice()), heart->chunkFor(1.0f));
    EXPECT_EQ(Mix_Volume(quiet.voice(), -1), MIX_MAX_VOLUME / 2);
}

TEST_F(AudioMixer, SetVolumeChangesARunningPlaybackUpToItsStartLevel) {
    auto music = sound("bgSound");
    SoundChannel ch = mixer->play(music);
    ch.setVolume(0.1f);
    EXPECT_FLOAT_EQ(ch.volume(), 0.1f);
    // 0.1 * 128 = 12.8, which is rounded to 13 and not cut to 12.
    EXPECT_EQ(Mix_Volume(ch.voice(), -1), 13);
    ch.setVolume(3.0f);  // louder than it started: held at the samples' own level
    EXPECT_EQ(Mix_Volume(ch.voice(), -1), MIX_MAX_VOLUME);

    SoundChannel loud = mixer->play(music, {.volume = 2.0f});
    // The channel volume is relative to the level the playback started with: 1.0 / 2.0 * 128 = 64.
    loud.setVolume(1.0f);  // the amplified copy at half channel volume is the original level
    EXPECT_EQ(Mix_Volume(loud.voice(), -1), MIX_MAX_VOLUME / 2);
}

// SDL_mixer has a single music stream beside its numbered channels. A streamed playback therefore
// has voice -1, is checked through the Mix_*Music calls, and gives way when another streamed
// playback starts.
TEST_F(AudioMixer, AStreamedSoundPlaysOnTheMusicStreamWithTheSameRecord) {
    auto whole = sound("bgSound");
    auto streamed = library->createStreamed("bgSound");
    ASSERT_NE(streamed, nullptr);
    EXPECT_EQ(library->createStreamed("bgSound"), streamed) << "opened once";
    EXPECT_TRUE(streamed->streamed());
    EXPECT_TRUE(streamed->audible());
    EXPECT_EQ(streamed->chunkFor(1.0f), nullptr) << "nothing is held decoded";
    EXPECT_NEAR(streamed->lengthMs(), whole->lengthMs(), 1);

    SoundChannel ch = mixer->play(streamed, {.repeats = Mixer::kUntilStopped, .volume = 0.4f});
    EXPECT_EQ(ch.voice(), -1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(mixer->voicesSounding(), 1);
    // 0.4 * 128 = 51.2, rounded to 51; the 0.1 below gives 12.8, rounded to 13.
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);
    ch.setVolume(0.1f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);
    // One full round and 250 ms, so the loop is in its second round at position 250.
    now += streamed->lengthMs() + 250;
    EXPECT_TRUE(ch.isPlaying());
    EXPECT_EQ(ch.position(), 250);
    EXPECT_EQ(mixer->playingNames(), std::vector<std::string>{"bgSound"});

    SoundChannel later = mixer->play(streamed);  // takes the stream over
    ch.stop();
    EXPECT_TRUE(Mix_PlayingMusic()) << "a stale handle leaves the newer stream alone";
    mixer->stopAll();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(later.isPlaying());
    // `whole` was only loaded for its length and never played; both starts come from the streamed
    // sound, which is recorded under the same name.
    EXPECT_EQ(mixer->startedCount("bgSound"), 2);
}

TEST_F(AudioMixer, AMissingNameIsOneDiagnosticAndSilence) {
    EXPECT_EQ(library->create("nosuchsound"), nullptr);
    // The second request for the same missing name adds no line, so a sound asked for repeatedly
    // does not flood the log.
    EXPECT_EQ(library->create("nosuchsound"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"nosuchsound\""), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].rfind("[Sound] ", 0), 0u);

    // Playing null gives an empty handle that tests false. Stopping it or setting its volume has
    // no effect, and its position stays 0.
    SoundChannel ch = mixer->play(nullptr);
    EXPECT_FALSE(ch);
    ch.stop();
    ch.setVolume(2.0f);
    EXPECT_FALSE(ch.isPlaying());
    EXPECT_EQ(ch.position(), 0);
    EXPECT_EQ(mixer->startedCount("nosuchsound"), 0);
    EXPECT_EQ(mixer->voicesSounding(), 0);
}

TEST_F(AudioMixer, NamesThatAreNotPlainFileNamesAreRefused) {
    // The first name would lead back to the generated click sound, as the folder itself is called
    // "sounds". Its refusal thus comes from the form of the name and not from a file that is
    // absent.
    for (const char* name : {"../sounds/click", "/etc/passwd", "", ".hidden", "sub/click"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(library->find(name).has_value());
        EXPECT_EQ(library->create(name), nullptr);
    }
}

TEST_F(AudioMixer, ARecordingInAnEarlierFolderTakesPrecedence) {
    auto assets = std::filesystem::path(testing::TempDir()) / "lullen-audio-assets";
    std::filesystem::create_directories(assets);
    // The click in the earlier folder is really a copy of bgSound, so its length also tells which
    // recording was loaded. Overwriting copes with a copy left by an interrupted run.
    std::filesystem::copy_file(kGenerated / "bgSound.wav", assets / "click.wav",
                               std::filesystem::copy_options::overwrite_existing);
    SoundLibrary withAssets(*mixer, {assets, kGenerated});
    auto click = withAssets.create("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->file(), assets / "click.wav");
    EXPECT_EQ(click->lengthMs(), sound("bgSound")->lengthMs());
    // The assets folder has no beep, so the search goes on to the next folder.
    EXPECT_EQ(withAssets.create("beep")->file(), kGenerated / "beep.wav");
    std::filesystem::remove_all(assets);
}

TEST_F(AudioMixer, ASecondMixerStaysSilentWhileTheFirstHoldsTheOutput) {
    std::vector<std::string> second;
    // SDL_mixer's output is shared by the whole process. The second mixer reports once that it has
    // none, and the first must stay live while the second exists.
    Mixer other(MixerConfig{"dummy", {}, [&](const std::string& l) { second.push_back(l); }});
    EXPECT_FALSE(other.live());
    EXPECT_EQ(second.size(), 1u);
    EXPECT_TRUE(mixer->live());
}

TEST(AudioMixerRealClock, PositionAdvancesInRealTime) {
    // With no clock given, the mixer uses real time. The wait below ends at the first nonzero
    // position, or after 1000 rounds of 5 ms, about 5 seconds.
    Mixer mixer(MixerConfig{"dummy", {}, {}});
    SoundLibrary library(mixer, {kGenerated});
    SoundChannel ch = mixer.play(library.create("bgSound"));
    // Waits for the first millisecond to pass (bounded generously); no duration is asserted.
    for (int i = 0; i < 1000 && ch.position() == 0; ++i) SDL_Delay(5);
    EXPECT_GT(ch.position(), 0);
    EXPECT_TRUE(ch.isPlaying());
}

TEST(AudioMixerWithoutOutput, EverythingWorksSilentlyWithOneDiagnostic) {
    std::vector<std::string> lines;
    std::int64_t now = 0;
    Mixer mixer(MixerConfig{"no-such-driver", [&] { return now; }, [&](const std::string& l) { lines.push_back(l); }});
    EXPECT_FALSE(mixer.live());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];

    SoundLibrary library(mixer, {kGenerated});
    auto pop = library.create("dsound");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->audible());
    EXPECT_GT(pop->lengthMs(), 50) << "the length still comes from the file";

    SoundChannel once = mixer.play(pop, {.volume = 2.0f});
    SoundChannel loop = mixer.play(library.create("wat1"), {.repeats = Mixer::kUntilStopped});
    EXPECT_EQ(once.voice(), -1);
    // 30 ms lies inside the sound, which was checked above to last more than 50. Adding the full
    // length then passes its end, while the loop goes on by the same clock.
    now += 30;
    EXPECT_EQ(once.position(), 30);
    EXPECT_TRUE(mixer.isPlaying("dsound"));
    EXPECT_EQ(mixer.startedCount("dsound"), 1);
    now += pop->lengthMs();
    EXPECT_FALSE(mixer.isPlaying("dsound"));
    EXPECT_TRUE(loop.isPlaying());
    mixer.stopAll();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(mixer.voicesSounding(), 0);
    // Loading, playing and stopping add nothing to the one line logged at construction.
    EXPECT_EQ(lines.size(), 1u);
}

// SDL's disk driver writes to SDL_DISKAUDIOFILE; a path in a missing folder makes its output fail
// to open after the audio subsystem came up.
TEST(AudioMixerWithoutOutput, FailedOpensStaySilentAndALaterOpenOnAnotherDriverWorks) {
    // The variable belongs to the whole process, so it is removed again at the end to keep it from
    // later tests.
    ASSERT_EQ(setenv("SDL_DISKAUDIOFILE", "/nonexistent-lullen-folder/out.raw", 1), 0);
    std::vector<std::string> lines;
    auto log = [&](const std::string& l) { lines.push_back(l); };
    // Each failed mixer is destroyed before the next is built, and each attempt logs its own line.
    // The dummy mixer afterwards opens without logging, so the count stays at 2.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Mixer failed(MixerConfig{"disk", [] { return std::int64_t{0}; }, log});
        EXPECT_FALSE(failed.live()) << "attempt " << attempt;
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(attempt + 1));
        EXPECT_NE(lines.back().find("no audio device here; playing silently"), std::string::npos) << lines.back();
    }
    Mixer dummy(MixerConfig{"dummy", [] { return std::int64_t{0}; }, log});
    EXPECT_TRUE(dummy.live());
    EXPECT_EQ(lines.size(), 2u);
    unsetenv("SDL_DISKAUDIOFILE");
}

namespace {

// The loudest sample SDL's disk driver has written to `file` so far (16-bit output).
int loudestWritten(const std::filesystem::path& file) {
    // A file that does not exist yet leaves the stream failed, so the loop never runs and the
    // result is 0.
    std::ifstream in(file, std::ios::binary);
    int loudest = 0;
    // Only whole samples count: a single trailing byte, caught while the driver is still writing,
    // makes the read fail and ends the loop. Widening to int first lets abs(-32768) be
    // represented.
    for (std::int16_t sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

}  // namespace

// The output opens after sounds were loaded and played: the record is the same throughout, and what
// still plays by it goes to the output once it opens. The disk driver writes what the output plays.
class AudioMixerOpenedLater : public ::testing::TestWithParam<const char*> {};

TEST_P(AudioMixerOpenedLater, SoundsAskedForBeforeTheOutputOpensAreHeardOnceItDoes) {
    const std::string driver = GetParam();
    // The driver name and process id keep runs in parallel from sharing a file. Any old file is
    // removed first, because its samples would count as heard.
    const auto written = std::filesystem::path(testing::TempDir()) /
                         ("lullen-opened-later-" + driver + "-" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(written);
    ASSERT_EQ(setenv("SDL_DISKAUDIOFILE", written.c_str(), 1), 0);
    std::int64_t now = 0;
    std::vector<std::string> lines;
    MixerConfig config{driver, [&] { return now; }, [&](const std::string& l) { lines.push_back(l); }};
    config.openLater = true;
    Mixer mixer(config);
    SoundLibrary library(mixer, {kGenerated});
    EXPECT_TRUE(mixer.outputPending());
    EXPECT_FALSE(mixer.live());

    auto pop = library.create("dsound");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->audible());
    // Four playbacks cover the cases at opening: a loop on a channel, a loop on the music stream,
    // one stopped by hand and one that has run out. Only the first two may become audible.
    SoundChannel loop = mixer.play(library.create("wat1"), {.repeats = Mixer::kUntilStopped, .volume = 0.5f});
    SoundChannel music = mixer.play(library.createStreamed("bgSound"), {.repeats = Mixer::kUntilStopped});
    SoundChannel stopped = mixer.play(library.create("click"));
    SoundChannel over = mixer.play(pop);
    stopped.stop();
    now += pop->lengthMs() + 10;  // the pop has played out by the record before the output opens
    EXPECT_EQ(mixer.voicesSounding(), 0);
    EXPECT_EQ(loop.voice(), -1);

    mixer.openOutput();
    ASSERT_TRUE(mixer.live()) << (lines.empty() ? "" : lines.front());
    EXPECT_FALSE(mixer.outputPending());
    // The handle was given out with voice -1 and now reports a real channel, so it looks its voice
    // up through the mixer's record instead of keeping the value from the start.
    EXPECT_GE(loop.voice(), 0);
    EXPECT_EQ(Mix_Volume(loop.voice(), -1), MIX_MAX_VOLUME / 2);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(mixer.voicesSounding(), 2) << "the loop and the music; neither the stopped click nor the pop";
    EXPECT_EQ(over.voice(), -1);
    EXPECT_FALSE(pop->audible()) << "a sound nothing plays is decoded when it next plays";
    EXPECT_EQ(mixer.startedCount("wat1"), 1);
    EXPECT_EQ(mixer.startedCount("click"), 1);
    // This position is not wrapped, so it relies on wat1 being more than 10 ms longer than dsound.
    EXPECT_EQ(loop.position(), pop->lengthMs() + 10) << "the record goes on from where it was";
    EXPECT_EQ(mixer.playingNames(), (std::vector<std::string>{"bgSound", "wat1"}));

    mixer.openOutput();  // a second call changes nothing
    EXPECT_EQ(mixer.voicesSounding(), 2);
    if (driver == "disk") {
        // The driver writes in real time; wait (bounded generously) for the first loud samples.
        int loudest = 0;
        // At most 400 rounds of 5 ms, about 2 seconds. The threshold of 1000 is roughly 3% of
        // 16-bit full scale, enough to tell sound from silence.
        for (int i = 0; i < 400 && loudest < 1000; ++i, SDL_Delay(5)) loudest = loudestWritten(written);
        EXPECT_GE(loudest, 1000) << "nothing audible reached the output";
    }
    // Playing the pop again is what gets it decoded, and it becomes the third voice beside the
    // loop and the music.
    SoundChannel again = mixer.play(pop);
    EXPECT_TRUE(pop->audible());
    EXPECT_GE(again.voice(), 0);
    EXPECT_EQ(mixer.voicesSounding(), 3);
    mixer.stopAll();
    EXPECT_EQ(mixer.voicesSounding(), 0);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(written);
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioMixerOpenedLater, ::testing::Values("dummy", "disk"));

TEST(AudioMixerOpenedLaterWithoutOutput, AFailedLateOpenIsOneDiagnosticAndTheRecordGoesOn) {
    ASSERT_EQ(setenv("SDL_DISKAUDIOFILE", "/nonexistent-lullen-folder/out.raw", 1), 0);
    std::int64_t now = 0;
    std::vector<std::string> lines;
    MixerConfig config{"disk", [&] { return now; }, [&](const std::string& l) { lines.push_back(l); }};
    config.openLater = true;
    Mixer mixer(config);
    SoundLibrary library(mixer, {kGenerated});
    auto pop = library.create("dsound");
    SoundChannel ch = mixer.play(pop);
    EXPECT_TRUE(lines.empty()) << "nothing is tried before the output is asked to open";

    mixer.openOutput();
    // The failed first call already ended the pending state, so this one neither tries again nor
    // logs a second line.
    mixer.openOutput();
    EXPECT_FALSE(mixer.live());
    EXPECT_FALSE(mixer.outputPending());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silently"), std::string::npos) << lines[0];
    EXPECT_FALSE(pop->audible());
    // The playback started before the failed open keeps its start time: 20 ms later its position
    // is 20.
    now += 20;
    EXPECT_TRUE(ch.isPlaying());
    EXPECT_EQ(ch.position(), 20);
    SoundChannel later = mixer.play(pop);
    EXPECT_EQ(later.voice(), -1);
    EXPECT_EQ(mixer.startedCount("dsound"), 2);
    unsetenv("SDL_DISKAUDIOFILE");
}
