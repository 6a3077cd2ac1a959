// Internal record of one playback, shared by the Mixer and the SoundChannel handles that refer to it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/Sound.h"

namespace lullen::platform::detail {

struct Playback;

/// What a Mixer shares with the playbacks it started; handles may outlive the Mixer.
struct MixerState {
    std::function<std::int64_t()> clock;
    AudioLog log;
    std::shared_ptr<AudioDevice> device;
    std::vector<std::uint64_t> voiceOwner;  // per mixer channel: id of the playback on it, 0 = none
    std::uint64_t musicOwner = 0;           // id of the playback on the music stream, 0 = none
    std::vector<std::shared_ptr<Playback>> active;
    std::uint64_t nextId = 1;
    bool closed = false;
};

/// One start of a sound: when it started, how often it repeats, whether and when it was stopped.
struct Playback {
    std::uint64_t id = 0;
    std::shared_ptr<const Sound> sound;  // keeps the samples alive while they may be playing
    std::weak_ptr<MixerState> mixer;
    std::int64_t startMs = 0;
    int repeats = 1;  // total play-throughs; kUntilStopped = endless
    float volume = 1.0f;
    float chunkGain = 1.0f;  // amplification built into the samples being played
    int voice = -1;          // mixer channel, -1 when nothing reaches the output
    std::optional<std::int64_t> stoppedAtMs;

    /// The mixer's current time, or the stop time once the mixer is gone.
    std::int64_t now() const;
    /// True while it has neither been stopped nor run through all its repeats.
    bool playing() const;
    /// Milliseconds into the current play-through (frozen once stopped; the length once finished).
    std::int64_t position() const;
    /// True while the output's music stream carries it.
    bool onMusicStream(const MixerState& state) const { return state.musicOwner == id; }
    /// Stops it at the current time and silences its mixer channel or the music stream it still holds.
    void stop();
    /// Sets the channel volume; see SoundChannel::setVolume.
    void setVolume(float v);
};

}  // namespace lullen::platform::detail
