// The sound manager on SDL's dummy audio driver with a manual mixer clock: channels, buttons, music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/library/SymbolDef.h"
#include "game/shell/SoundManager.h"
#include "platform/audio/SoundLibrary.h"

using lullen::engine::MovieClip;
using lullen::engine::SymbolDef;
using lullen::game::SoundManager;
using lullen::platform::MixerConfig;

namespace {

// Both folders are built from path macros that must be defined as string literals at compile time.
// The manager and the separate SoundLibrary in the stopCommon test are given this same list, so
// the length measured there belongs to the sound the manager plays.
const std::vector<std::filesystem::path> kFolders = {std::filesystem::path(LULLEN_SOURCE_DIR) / "assets" / "sounds",
                                                     std::filesystem::path(LULLEN_BINARY_DIR) / "sounds"};

// Ten minutes: far past the end of every single play-through.
constexpr std::int64_t kLong = 10 * 60 * 1000;

using PlayOp = void (SoundManager::*)(const std::string&);
using StopOp = void (SoundManager::*)();

// A manager with both buttons (two-frame clips on frame 1) and a clock that only moves when told.
class SoundManagerTest : public ::testing::Test {
protected:
    // The mixer's clock, in milliseconds. The lambda given to MixerConfig reads it through this,
    // so adding to it moves every playback on at once and no test has to wait.
    std::int64_t now = 5000;
    // Read through a lambda on each call, so a test can flip it after the manager has been built.
    bool bootFrame = false;
    // Collects what the mixer logs. TearDown expects it to be empty, so a single logged message
    // fails the test that caused it.
    std::vector<std::string> lines;
    // The buttons are begun with this definition's address, so it is declared before them and is
    // destroyed after them.
    SymbolDef twoFrames;
    std::shared_ptr<MovieClip> musicButton;
    std::shared_ptr<MovieClip> soundButton;
    std::unique_ptr<SoundManager> sm;

    // The definition gets its two frames before button() uses it, and the manager is built last
    // because its lambdas read the fixture's members. The buttons are then handed over just as a
    // page would do it; tests replace them through the same setters.
    void SetUp() override {
        twoFrames.className = "ToggleButton";
        twoFrames.totalFrames = 2;
        musicButton = button();
        soundButton = button();
        sm = std::make_unique<SoundManager>(
            MixerConfig{"dummy", [this] { return now; }, [this](const std::string& l) { lines.push_back(l); }},
            kFolders, [this] { return bootFrame; });
        // Without an open output the playback checks would mean nothing, so the test ends here
        // with a clear reason.
        ASSERT_TRUE(sm->mixer().live()) << "dummy output did not open";
        sm->setMusicButton(musicButton);
        sm->setSoundButton(soundButton);
    }

    // The manager goes first, so that anything logged while it shuts down is still caught by the
    // check on the next line.
    void TearDown() override {
        sm.reset();
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty vector.
        EXPECT_TRUE(lines.empty()) << lines.front();
    }

    // A new clip starts on frame 1, which the manager takes as on; frame 2 means off.
    std::shared_ptr<MovieClip> button() {
        auto clip = std::make_shared<MovieClip>();
        clip->begin(&twoFrames, nullptr);
        return clip;
    }

    // Asks by name, across channels: it is true while at least one playback of that name sounds.
    // Tests that must tell two playbacks of one name apart hold the channel handles instead.
    bool playing(const std::string& name) const { return sm->mixer().isPlaying(name); }
    // A running total that does not fall when a sound stops, which is how the tests prove that
    // nothing was started again.
    int started(const std::string& name) const { return sm->mixer().startedCount(name); }

    // One sound on every channel, each a name of its own.
    void playOnEveryChannel() {
        sm->playSound("alarm");
        sm->playSound1("crybaby");
        sm->commonSnd("mixer1");
        sm->playSound3("song");
        sm->playSound4("bornbaby");
        sm->playSound5("milkbaby");
    }
};

// The index is the channel number. The order must match the calls in playOnEveryChannel, and the
// names must stay distinct, since the tests work out a channel's state from its sound's name.
const char* const kChannelSounds[SoundManager::kChannels] = {"alarm", "crybaby",  "mixer1",
                                                             "song",  "bornbaby", "milkbaby"};

// One start method with the sound it is given and what should come of it: the channel it lands on,
// whether it is still sounding after ten minutes, and its volume.
struct PlayCase {
    const char* name;
    PlayOp op;
    const char* id;
    int channel;
    bool loops;
    float volume;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class SoundManagerPlay : public SoundManagerTest, public ::testing::WithParamInterface<PlayCase> {};

// Each case starts one sound on a fresh manager, then checks that the expected channel holds it
// and that the other five hold nothing. The clock then jumps 600,000 ms: a single play-through has
// ended by then, while a loop still sounds.
TEST_P(SoundManagerPlay, PlaysOnItsChannelOnceOrLooped) {
    const PlayCase& c = GetParam();
    (sm.get()->*c.op)(c.id);
    EXPECT_EQ(started(c.id), 1);
    EXPECT_TRUE(playing(c.id));
    auto ch = sm->channel(c.channel);
    EXPECT_EQ(ch.soundName(), c.id);
    EXPECT_FLOAT_EQ(ch.volume(), c.volume);
    for (int other = 0; other < SoundManager::kChannels; ++other) {
        if (other == c.channel) continue;
        // A channel that has not played anything gives a handle that converts to false.
        EXPECT_FALSE(sm->channel(other)) << "channel " << other;
    }
    now += kLong;
    EXPECT_EQ(ch.isPlaying(), c.loops);
}

// The last case repeats "heartsound" on channel 1 and expects 1.0 where channel 0 gives 2.0. It
// needs a name of its own because these names become the test names, which must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Channels, SoundManagerPlay,
    ::testing::Values(PlayCase{"dsound", &SoundManager::playSound, "dsound", 0, false, 1.0f},
                      PlayCase{"heartsound", &SoundManager::playSound, "heartsound", 0, false, 2.0f},
                      PlayCase{"crybaby", &SoundManager::playSound1, "crybaby", 1, false, 1.0f},
                      PlayCase{"mixer1", &SoundManager::commonSnd, "mixer1", 2, true, 1.0f},
                      PlayCase{"song", &SoundManager::playSound3, "song", 3, false, 1.0f},
                      PlayCase{"bornbaby", &SoundManager::playSound4, "bornbaby", 4, true, 1.0f},
                      PlayCase{"milkbaby", &SoundManager::playSound5, "milkbaby", 5, true, 1.0f},
                      // Only channel 0 makes the heartbeat louder.
                      PlayCase{"heartsoundOnChannel1", &SoundManager::playSound1, "heartsound", 1, false, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// One stop method and the channels it should silence. stopSound is the one with two: it ends
// channel 1 as well as channel 0.
struct StopCase {
    const char* name;
    StopOp op;
    std::vector<int> stops;  // channels whose playback ends
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SoundManagerStop : public SoundManagerTest, public ::testing::WithParamInterface<StopCase> {};

// All six channels sound before the stop, and each is checked afterwards in both directions, so a
// method that stops too much fails just like one that stops too little.
TEST_P(SoundManagerStop, StopsItsChannelsOnly) {
    const StopCase& c = GetParam();
    playOnEveryChannel();
    now += 10;
    (sm.get()->*c.op)();
    for (int ch = 0; ch < SoundManager::kChannels; ++ch) {
        bool stopped = std::find(c.stops.begin(), c.stops.end(), ch) != c.stops.end();
        EXPECT_EQ(playing(kChannelSounds[ch]), !stopped) << "channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, SoundManagerStop,
                         ::testing::Values(StopCase{"stopSound", &SoundManager::stopSound, {0, 1}},
                                           StopCase{"stopSound1", &SoundManager::stopSound1, {1}},
                                           StopCase{"stopCommon", &SoundManager::stopCommon, {2}},
                                           StopCase{"stopSound3", &SoundManager::stopSound3, {3}},
                                           StopCase{"stopSound4", &SoundManager::stopSound4, {4}},
                                           StopCase{"stopSound5", &SoundManager::stopSound5, {5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The handle taken before the second call keeps following the first playback, although channel 0
// has moved on to the second. After stopSound the first is still sounding, and the channel offers
// no way to reach it any more.
TEST_F(SoundManagerTest, ANewSoundOnAChannelLeavesTheEarlierOnePlaying) {
    sm->playSound("dsound");
    auto first = sm->channel(0);
    sm->playSound("dsound");
    auto second = sm->channel(0);
    EXPECT_EQ(started("dsound"), 2);
    EXPECT_TRUE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    now += 5;
    sm->stopSound();
    EXPECT_TRUE(first.isPlaying()) << "only the channel's current playback is stopped";
    EXPECT_FALSE(second.isPlaying());
}

TEST_F(SoundManagerTest, StopCommonStopsTheLoopWhateverItsPositionAndClearsWtVar) {
    const std::int64_t length = lullen::platform::SoundLibrary(sm->mixer(), kFolders).create("wat1")->lengthMs();
    // With a length of 0 the four offsets below would all be 0 and the loop would test a single
    // position four times.
    ASSERT_GT(length, 0);
    // Just started, exactly on a whole number of play-throughs (position 0 again), and anywhere else.
    for (std::int64_t after : {std::int64_t{0}, length, 3 * length, length / 2}) {
        // Set again in every round, because the stopCommon of the round before has cleared it.
        sm->wtVar = true;
        sm->commonSnd("wat1");
        auto loop = sm->channel(2);
        now += after;
        sm->stopCommon();
        EXPECT_FALSE(sm->wtVar);
        EXPECT_FALSE(loop.isPlaying()) << after << " ms in, at position " << loop.position();
        now += kLong;
        EXPECT_FALSE(playing("wat1")) << after << " ms in";
    }
}

TEST_F(SoundManagerTest, WithTheSoundButtonOffNothingPlaysAndNothingStops) {
    playOnEveryChannel();
    now += 10;
    // The frame is set directly on the clip. Going through pressSoundButton would also stop the
    // channels, and this test needs them sounding while the button is off.
    soundButton->gotoAndStop(2);
    sm->playSound("dsound");
    sm->playSound("heartsound");
    sm->playSound1("crybaby");
    sm->commonSnd("wat1");
    sm->playSound3("song");
    sm->playSound4("bornbaby");
    sm->playSound5("milkbaby");
    // These three were first asked for with the button off, so their count is 0. The names on the
    // next line keep the 1 from playOnEveryChannel.
    for (const char* id : {"dsound", "heartsound", "wat1"}) EXPECT_EQ(started(id), 0) << id;
    for (const char* id : {"crybaby", "song", "bornbaby", "milkbaby"}) EXPECT_EQ(started(id), 1) << id;

    sm->wtVar = true;
    sm->stopSound();
    sm->stopSound1();
    sm->stopCommon();
    sm->stopSound3();
    sm->stopSound4();
    sm->stopSound5();
    // The flag is cleared even though the loop itself is left playing.
    EXPECT_FALSE(sm->wtVar);
    for (const char* id : kChannelSounds) EXPECT_TRUE(playing(id)) << id;
    for (int ch = 0; ch < SoundManager::kChannels; ++ch)
        EXPECT_EQ(sm->channel(ch).soundName(), kChannelSounds[ch]) << "channel " << ch << " keeps its playback";
}

// The press itself ends the six channel sounds and clears wtVar, and the second press only turns
// the button back. The start counts of 1 at the end show that the loops were not begun anew.
TEST_F(SoundManagerTest, SoundButtonOffStopsTheChannelsAndOnRestartsNothing) {
    sm->menuStartMusic();
    playOnEveryChannel();
    sm->wtVar = true;
    now += 10;
    sm->pressSoundButton();
    EXPECT_EQ(soundButton->currentFrame(), 2);
    EXPECT_FALSE(sm->wtVar);
    for (const char* id : kChannelSounds) EXPECT_FALSE(playing(id)) << id;
    EXPECT_TRUE(playing("bgSound")) << "the music is not a game sound";

    sm->pressSoundButton();
    EXPECT_EQ(soundButton->currentFrame(), 1);
    now += kLong;
    EXPECT_EQ(sm->mixer().playingNames(), std::vector<std::string>{"bgSound"});
    for (const char* id : kChannelSounds) EXPECT_EQ(started(id), 1) << id;
}

// The clock does not move between the start and the press, so every sound is stopped at position
// 0.
TEST_F(SoundManagerTest, SoundButtonOffStopsSoundsThatStartedThisVeryMoment) {
    playOnEveryChannel();
    sm->pressSoundButton();
    EXPECT_TRUE(sm->mixer().playingNames().empty());
}

TEST_F(SoundManagerTest, SwitchingSoundsOffAndOnSilencesTheBabyLoopForGood) {
    sm->playSound4("bornbaby");
    now += 700;
    sm->pressSoundButton();
    sm->pressSoundButton();
    sm->stopSound4();  // a level's later stop finds nothing to do
    now += kLong;
    EXPECT_FALSE(playing("bornbaby"));
    EXPECT_EQ(started("bornbaby"), 1);
}

// gamePageSetup changes the volume value while the loop runs. The second menuStartMusic finds the
// music already playing, so the count stays at 1 and the volume at 0.1.
TEST_F(SoundManagerTest, MenuStartsTheMusicOnceAtItsVolume) {
    sm->playSound("starmc");
    sm->menuStartMusic();
    EXPECT_TRUE(sm->mcv);
    EXPECT_FALSE(playing("starmc")) << "the menu stops whatever was sounding";
    EXPECT_TRUE(sm->bgChannel().isPlaying());
    EXPECT_FLOAT_EQ(sm->bgChannel().volume(), 0.1f);
    sm->gamePageSetup();
    sm->menuStartMusic();
    EXPECT_EQ(started("bgSound"), 1);
    EXPECT_FLOAT_EQ(sm->bgChannel().volume(), 0.1f) << "a new volume value leaves a playing loop alone";
    now += kLong;
    EXPECT_TRUE(playing("bgSound"));
}

TEST_F(SoundManagerTest, MenuWithTheMusicButtonOffStartsNothing) {
    musicButton->gotoAndStop(2);
    sm->menuStartMusic();
    EXPECT_FALSE(sm->mcv);
    EXPECT_EQ(started("bgSound"), 0);
}

// The music starts three times here: from the menu, from the second button press at volume 1.0,
// and from activateSound(true), which uses the current sou of 0.4.
TEST_F(SoundManagerTest, MusicButtonRestartsAtFullVolumeUntilActivateSoundRestartsIt) {
    sm->menuStartMusic();
    sm->gamePageSetup();
    EXPECT_DOUBLE_EQ(sm->sou, 0.4);

    sm->pressMusicButton();
    EXPECT_TRUE(sm->muteVar);
    EXPECT_EQ(musicButton->currentFrame(), 2);
    EXPECT_FALSE(playing("bgSound"));

    sm->pressMusicButton();
    EXPECT_FALSE(sm->muteVar);
    EXPECT_EQ(musicButton->currentFrame(), 1);
    EXPECT_TRUE(playing("bgSound"));
    EXPECT_FLOAT_EQ(sm->bgChannel().volume(), 1.0f);

    sm->activateSound(false);
    EXPECT_FALSE(playing("bgSound"));
    sm->activateSound(true);
    EXPECT_EQ(started("bgSound"), 3);
    EXPECT_TRUE(sm->bgChannel().isPlaying());
    EXPECT_FLOAT_EQ(sm->bgChannel().volume(), 0.4f);
}

TEST_F(SoundManagerTest, ActivateSoundOffStopsEverythingAndWithTheMusicOffOnStartsNoMusic) {
    sm->menuStartMusic();
    sm->pressMusicButton();
    sm->playSound("dsound");
    sm->playSound("dsound");  // the first is no longer held by channel 0
    playOnEveryChannel();
    // Reaches further than the channels' own stops: the first "dsound" is held by no channel, yet
    // it must end too.
    sm->activateSound(false);
    EXPECT_TRUE(sm->mixer().playingNames().empty());

    sm->activateSound(true);
    // The single start came from the menu. The player's mute keeps activateSound(true) from adding
    // a second.
    EXPECT_EQ(started("bgSound"), 1);
    EXPECT_TRUE(sm->mixer().playingNames().empty()) << "game loops are not restarted";
}

TEST_F(SoundManagerTest, TheMusicButtonShowsTheSilenceOfActivateSound) {
    sm->menuStartMusic();
    sm->activateSound(false);
    EXPECT_EQ(musicButton->currentFrame(), 2) << "the music is off, and its button says so";
    // Silence and mute are separate states: both show frame 2, but only a press of the button sets
    // muteVar.
    EXPECT_FALSE(sm->muteVar);
    sm->activateSound(true);
    EXPECT_EQ(musicButton->currentFrame(), 1);
    EXPECT_TRUE(playing("bgSound"));

    // Silenced and never turned back on: the button's press brings the music back, as after a mute.
    sm->activateSound(false);
    // A second silencing in a row must not flip the button back or lose the state that the next
    // press undoes.
    sm->activateSound(false);
    EXPECT_EQ(musicButton->currentFrame(), 2);
    sm->pressMusicButton();
    EXPECT_EQ(musicButton->currentFrame(), 1);
    EXPECT_TRUE(playing("bgSound"));
    EXPECT_FALSE(sm->musicSilenced());
    sm->pressMusicButton();
    sm->activateSound(false);
    sm->activateSound(true);
    EXPECT_EQ(musicButton->currentFrame(), 2) << "the player's own mute stays";
    EXPECT_FALSE(playing("bgSound"));
}

// While bootFrame is true, both directions of activateSound are ignored: the sounds go on and the
// music's count stays at 1. Once it is false, the same call silences everything.
TEST_F(SoundManagerTest, ActivateSoundDoesNothingOnTheBootFrame) {
    sm->menuStartMusic();
    sm->playSound4("bornbaby");
    bootFrame = true;
    sm->activateSound(false);
    EXPECT_TRUE(playing("bgSound"));
    EXPECT_TRUE(playing("bornbaby"));
    sm->activateSound(true);
    EXPECT_EQ(started("bgSound"), 1);

    bootFrame = false;
    sm->activateSound(false);
    EXPECT_TRUE(sm->mixer().playingNames().empty());
}

TEST_F(SoundManagerTest, GamePageSetupShowsTheMutedMusicButton) {
    sm->gamePageSetup();
    EXPECT_EQ(musicButton->currentFrame(), 1);

    sm->pressMusicButton();
    auto fresh = button();  // the next game page's button starts on frame 1
    sm->setMusicButton(fresh);
    sm->gamePageSetup();
    // The mute lives in the manager, not in the button, so gamePageSetup can carry it over to a
    // new clip.
    EXPECT_EQ(fresh->currentFrame(), 2);
    sm->activateSound(false);
    sm->activateSound(true);
    EXPECT_FALSE(playing("bgSound"));
}

// With no clip to read a frame from, sounds and music still start, and both presses still do their
// work; the music's state is then kept in muteVar alone.
TEST_F(SoundManagerTest, MissingButtonsCountAsOn) {
    sm->setMusicButton(nullptr);
    sm->setSoundButton(nullptr);
    sm->menuStartMusic();
    EXPECT_TRUE(playing("bgSound"));
    sm->playSound("click");
    EXPECT_TRUE(playing("click"));
    now += 5;
    sm->pressSoundButton();
    EXPECT_FALSE(playing("click"));
    sm->pressMusicButton();
    EXPECT_TRUE(sm->muteVar);
    EXPECT_FALSE(playing("bgSound"));
}

}  // namespace
