#include "platform/audio/Playback.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"

namespace lullen::platform::detail {
namespace {

bool endless(int repeats) { return repeats >= Mixer::kUntilStopped; }

}  // namespace

std::int64_t Playback::now() const {
    if (stoppedAtMs) return *stoppedAtMs;
    if (auto state = mixer.lock()) return state->clock();
    // The mixer stops every playing playback when it goes, so one without a stop time ran to its end.
    return startMs + sound->lengthMs() * repeats;
}

bool Playback::playing() const {
    if (stoppedAtMs) return false;
    if (endless(repeats)) return true;
    return now() - startMs < sound->lengthMs() * repeats;
}

std::int64_t Playback::position() const {
    const std::int64_t length = sound->lengthMs();
    const std::int64_t elapsed = std::max<std::int64_t>(0, now() - startMs);
    if (!endless(repeats) && elapsed >= length * repeats) return length;
    return length > 0 ? elapsed % length : 0;
}

void Playback::stop() {
    auto state = mixer.lock();
    if (playing()) stoppedAtMs = state ? state->clock() : now();
    // The output may lag the clock (a manual clock runs ahead of real time), so the channel is silenced
    // whenever it still carries this playback.
    if (state && voice >= 0 && static_cast<std::size_t>(voice) < state->voiceOwner.size() &&
        state->voiceOwner[voice] == id) {
        Mix_HaltChannel(voice);
        state->voiceOwner[voice] = 0;
    }
    if (state && onMusicStream(*state)) {
        Mix_HaltMusic();
        state->musicOwner = 0;
    }
}

void Playback::setVolume(float v) {
    volume = (v >= 0) ? std::min(v, Sound::kMaxVolume) : 0.0f;
    auto state = mixer.lock();
    if (state && onMusicStream(*state)) {
        Mix_VolumeMusic(static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME)));
        return;
    }
    if (!state || voice < 0 || static_cast<std::size_t>(voice) >= state->voiceOwner.size() ||
        state->voiceOwner[voice] != id)
        return;
    float channel = std::min(volume / chunkGain, 1.0f);
    Mix_Volume(voice, static_cast<int>(std::lround(channel * MIX_MAX_VOLUME)));
}

}  // namespace lullen::platform::detail
