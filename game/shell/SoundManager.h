#pragma once
// The game's sound: one music loop, six numbered game-sound channels, and the music and sound buttons
// whose frames (1 on, 2 off) are the on/off state that every operation reads.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundLibrary.h"

namespace lullen::game {

/// Plays the music and the game sounds that levels and clips ask for by library name.
///
/// Each channel holds only its most recent playback: a new sound on a channel does not stop the one
/// before, which plays on to its end and is reached only by activateSound(false). The buttons may be
/// null (or replaced at any time); a missing button counts as frame 1.
class SoundManager {
public:
    /// The library name of the music loop.
    static constexpr const char* kMusic = "bgSound";
    /// Number of game-sound channels (0 to 5).
    static constexpr int kChannels = 6;

    /// Opens a mixer as `mixer` says and a library searching `soundFolders` in order (the game's own
    /// recordings first, then the generated sounds). `onBootFrame` tells whether the document is still on
    /// its boot frame; empty means never.
    SoundManager(platform::MixerConfig mixer, std::vector<std::filesystem::path> soundFolders,
                 std::function<bool()> onBootFrame = {});
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// Opens the output of a mixer made with MixerConfig::openLater (see Mixer::openOutput).
    void openOutput() { mixer_->openOutput(); }

    /// Uses `clip` as the music button (frame 1 music on, frame 2 off); null counts as frame 1.
    void setMusicButton(std::shared_ptr<engine::MovieClip> clip) { musicButton_ = std::move(clip); }
    /// Uses `clip` as the sound button (frame 1 game sounds on, frame 2 off); null counts as frame 1.
    void setSoundButton(std::shared_ptr<engine::MovieClip> clip) { soundButton_ = std::move(clip); }
    /// The music button in use (may be null).
    const std::shared_ptr<engine::MovieClip>& musicButton() const { return musicButton_; }
    /// The sound button in use (may be null).
    const std::shared_ptr<engine::MovieClip>& soundButton() const { return soundButton_; }
    /// Replaces the test of whether the document is on its boot frame.
    void setBootFrameTest(std::function<bool()> onBootFrame) { onBootFrame_ = std::move(onBootFrame); }

    /// Plays `id` once on channel 0; "heartsound" plays at volume 2.
    void playSound(const std::string& id);
    /// Plays `id` once on channel 1.
    void playSound1(const std::string& id);
    /// Plays `id` as a loop on channel 2.
    void commonSnd(const std::string& id);
    /// Plays `id` once on channel 3.
    void playSound3(const std::string& id);
    /// Plays `id` as a loop on channel 4.
    void playSound4(const std::string& id);
    /// Plays `id` as a loop on channel 5.
    void playSound5(const std::string& id);

    /// Stops the current playbacks of channels 0 and 1.
    void stopSound();
    /// Stops the current playback of channel 1.
    void stopSound1();
    /// Clears wtVar, then stops channel 2's current playback.
    void stopCommon();
    /// Stops the current playback of channel 3.
    void stopSound3();
    /// Stops the current playback of channel 4.
    void stopSound4();
    /// Stops the current playback of channel 5.
    void stopSound5();

    /// false: stops the music and every sound playing anywhere, and a music button that was on shows frame 2;
    /// true: such a button shows frame 1 again, and the music loop starts at `sou` if the music button is on.
    /// Does nothing while the document is on its boot frame.
    void activateSound(bool on);

    /// The music button's press: switches the music off (stopped) or on (restarted at full volume).
    void pressMusicButton();
    /// The sound button's press: switches game sounds off (stopping the channels) or back on.
    void pressSoundButton();
    /// The menu's start of the music: once per run, only with the music button on, at `sou`.
    void menuStartMusic();
    /// The game page's share of its set-up: `sou` becomes 0.4 and a muted music button shows frame 2.
    void gamePageSetup();

    /// The current playback of game-sound channel `index` (0 to 5); inert if none or out of range.
    platform::SoundChannel channel(int index) const;
    /// The music's current playback; inert if the music was never started.
    const platform::SoundChannel& bgChannel() const { return bgChannel_; }
    /// The mixer everything plays on (for observation: what plays, how often it started).
    platform::Mixer& mixer() { return *mixer_; }
    /// The mixer everything plays on, read-only.
    const platform::Mixer& mixer() const { return *mixer_; }

    /// Set by a level while it runs its channel-2 loop so that it starts it only once; stopCommon clears it.
    bool wtVar = false;
    /// The music volume applied when the menu or activateSound(true) starts the music.
    double sou = 0.1;
    /// True while the player has switched the music off with the music button.
    bool muteVar = false;
    /// True once the menu has started the music.
    bool mcv = false;
    /// True while activateSound(false) has the music button on frame 2 (the player did not switch it off).
    bool musicSilenced() const { return musicSilenced_; }

private:
    bool musicOn() const;
    bool soundsOn() const;
    void playOn(int index, const std::string& id, int repeats, float volume = 1.0f);
    void stopChannel(int index);
    void startMusic(float volume);

    std::unique_ptr<platform::Mixer> mixer_;
    std::unique_ptr<platform::SoundLibrary> library_;
    std::function<bool()> onBootFrame_;
    std::shared_ptr<engine::MovieClip> musicButton_;
    std::shared_ptr<engine::MovieClip> soundButton_;
    std::array<platform::SoundChannel, kChannels> channels_;
    platform::SoundChannel bgChannel_;
    bool musicSilenced_ = false;
};

}  // namespace lullen::game
