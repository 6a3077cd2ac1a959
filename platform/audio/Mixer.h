// Sound playback on SDL2_mixer: start sounds once or looped at a volume, stop everything, observe.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"

namespace lullen::platform {

namespace detail {
struct MixerState;
}

/// How a Mixer is set up.
struct MixerConfig {
    /// SDL audio driver to use ("dummy", "pulseaudio", ...); empty leaves the choice to SDL.
    std::string driver;
    /// Milliseconds of the game's clock; playing state and positions follow it. Empty: real time.
    std::function<std::int64_t()> clockMs;
    /// Diagnostics sink; empty: the program's log.
    AudioLog log;
    /// Leaves the output closed until openOutput(), so that its set-up is off the way of whatever must
    /// come first (the first frame). Until then everything works as on a silent output.
    bool openLater = false;
};

/// Options of one playback.
struct PlayOptions {
    /// Total play-throughs (1 = once; values below 1 also play once); kUntilStopped loops until stopped.
    int repeats = 1;
    /// Volume: 1 is the sound as recorded, 0 silent, above 1 louder (see Sound for how), at most
    /// Sound::kMaxVolume.
    float volume = 1.0f;
};

/// Plays sounds and keeps the record of what plays. Mixer channels are found free or added as needed, so
/// any number of sounds can overlap. Without an audio output (see AudioDevice::open) it works the same,
/// silently. Only one Mixer holds the output at a time, and the output stays held while sounds decoded
/// for it are alive, so a library's sounds should go with its mixer.
class Mixer {
public:
    /// The repeat count that means "until stopped" (the largest 32-bit signed value).
    static constexpr int kUntilStopped = 2147483647;

    /// Opens the output as `config` says (one diagnostic if it can't) and starts the clock.
    explicit Mixer(MixerConfig config = {});
    /// Opens the output of a mixer made with openLater (once; otherwise nothing). The playbacks that are
    /// still playing by the record start on it from their beginning, as started then; sounds loaded before
    /// are decoded for it. A failed open is one diagnostic and leaves everything silent.
    void openOutput();
    /// Stops everything; the output closes once no sound uses it any more.
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts `sound`; a null sound (a missing name) returns an inert channel and counts nothing.
    SoundChannel play(const std::shared_ptr<const Sound>& sound, PlayOptions options = {});
    /// Stops every playback that is playing, including those no channel handle is kept for.
    void stopAll();

    /// True if some playback of the sound named `name` is playing.
    bool isPlaying(std::string_view name) const;
    /// How many times the sound named `name` was started since this mixer was made.
    int startedCount(std::string_view name) const;
    /// Names of the sounds playing now, sorted, each once.
    std::vector<std::string> playingNames() const;

    /// True when an audio output is open.
    bool live() const;
    /// True while a mixer made with openLater waits for openOutput().
    bool outputPending() const;
    /// SDL_mixer channels currently sounding on the output, the music stream counting as one (0 without
    /// an output).
    int voicesSounding() const;
    /// SDL_mixer channels allocated so far (grows as sounds overlap).
    int voiceCount() const;
    /// The output that sounds are decoded for; a SoundLibrary uses it.
    const std::shared_ptr<AudioDevice>& device() const;
    /// The diagnostics sink.
    const AudioLog& log() const;
    /// The mixer clock now, in milliseconds.
    std::int64_t nowMs() const;

private:
    void prune() const;
    int freeVoice();
    /// Puts a playback on the output: the music stream or a free mixer channel.
    void putOnOutput(detail::Playback& p);

    std::shared_ptr<detail::MixerState> state_;
    std::map<std::string, int, std::less<>> started_;
};

}  // namespace lullen::platform
