// A handle to one playback of a sound: stop it, read its position, change its volume.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lullen::platform {

namespace detail {
struct Playback;
}

/// One playback started by Mixer::play. Copies refer to the same playback. A default-constructed
/// channel, or the channel of a missing sound, is inert: stop does nothing, position is 0, not playing.
/// Playing and position follow the mixer's clock (see MixerConfig::clockMs), not the output's buffers,
/// so they are exact under a manual clock and the same whether or not an output is open.
class SoundChannel {
public:
    /// An inert channel.
    SoundChannel() = default;

    /// Stops this playback (only this one; a later playback on the same mixer channel is not touched).
    void stop();
    /// Milliseconds into the current play-through; frozen once stopped; the length once it has finished.
    std::int64_t position() const;
    /// True until it is stopped or has played all its repeats.
    bool isPlaying() const;
    /// Changes the volume of a running playback. Up to the volume it was started with (or 1, whichever is
    /// larger) this is exact; louder requests are held at that level, because the amplified samples are
    /// chosen when the playback starts.
    void setVolume(float volume);
    /// The volume last asked for (at start or through setVolume).
    float volume() const;
    /// The name of the sound being played; empty when inert.
    std::string soundName() const;
    /// The SDL_mixer channel it plays on, -1 when it is on none (no output, or streamed as the music).
    int voice() const;
    /// True when this handle refers to a playback.
    explicit operator bool() const { return playback_ != nullptr; }

private:
    friend class Mixer;
    explicit SoundChannel(std::shared_ptr<detail::Playback> playback) : playback_(std::move(playback)) {}

    std::shared_ptr<detail::Playback> playback_;
};

}  // namespace lullen::platform
