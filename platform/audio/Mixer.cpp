/*
 * Keeps a record of playbacks that follows the mixer's clock, and mirrors it onto SDL_mixer while
 * the output is live. play() enters each sound in the record whether or not it can be heard, so
 * queries answer the same on a silent device. openOutput() later puts the surviving entries on the
 * output. The record, clock, log and device sit in one MixerState, which is also handed to each
 * playback.
 */
#include "platform/audio/Mixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/Playback.h"

namespace lullen::platform {
namespace {

constexpr int kInitialVoices = 8;
constexpr int kMaxVoices = 256;  // far above what the game overlaps; guards against runaway loops

// Counts from the mixer's creation on the steady clock, so changing the system time doesn't
// disturb playback.
std::function<std::int64_t()> realClock() {
    auto origin = std::chrono::steady_clock::now();
    return [origin] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - origin).count();
    };
}

}  // namespace

Mixer::Mixer(MixerConfig config) : state_(std::make_shared<detail::MixerState>()) {
    state_->clock = config.clockMs ? std::move(config.clockMs) : realClock();
    // Set before the device, which is given this log for its own diagnostics.
    state_->log = config.log ? std::move(config.log) : AudioLog(logAudioToStderr);
    state_->device = config.openLater ? AudioDevice::unopened(config.driver, state_->log)
                                      : AudioDevice::open(config.driver, state_->log);
    if (state_->device->live()) state_->voiceOwner.assign(Mix_AllocateChannels(kInitialVoices), 0);
}

void Mixer::openOutput() {
    if (!state_->device->pending() || !state_->device->openNow()) return;
    state_->voiceOwner.assign(Mix_AllocateChannels(kInitialVoices), 0);
    // Drops sounds that ran out while the output was closed, so they don't start late.
    prune();
    // In the order they started, so the latest of several streamed sounds ends up on the music stream.
    for (auto& p : state_->active) putOnOutput(*p);
}

Mixer::~Mixer() { stopAll(); }

// Returns an idle channel, or -1 if there is none. When all are busy the count doubles up to
// kMaxVoices: with 8 busy, 16 are allocated and channel 8, the first new one, is returned. The
// owner list takes the size SDL_mixer reports, so a failure to grow also gives -1.
int Mixer::freeVoice() {
    const int count = static_cast<int>(state_->voiceOwner.size());
    for (int i = 0; i < count; ++i)
        if (!Mix_Playing(i)) return i;
    if (count >= kMaxVoices) {
        state_->log("[Sound] " + std::to_string(count) + " sounds already overlap; a new one stays silent");
        return -1;
    }
    state_->voiceOwner.resize(Mix_AllocateChannels(std::min(kMaxVoices, std::max(kInitialVoices, count * 2))), 0);
    return static_cast<int>(state_->voiceOwner.size()) > count ? count : -1;
}

SoundChannel Mixer::play(const std::shared_ptr<const Sound>& sound, PlayOptions options) {
    prune();
    if (!sound) return SoundChannel();
    auto p = std::make_shared<detail::Playback>();
    p->id = state_->nextId++;
    p->sound = sound;
    p->mixer = state_;
    p->startMs = state_->clock();
    p->repeats = std::max(1, options.repeats);
    // Negative volumes become 0, and so does NaN, because it fails the comparison.
    p->volume = options.volume >= 0 ? std::min(options.volume, Sound::kMaxVolume) : 0.0f;
    // Counted before the output is tried, so silent and failed starts count too.
    ++started_[sound->name()];

    putOnOutput(*p);
    state_->active.push_back(p);
    return SoundChannel(p);
}

// Returning early or failing here leaves the playback in the record, just unheard.
void Mixer::putOnOutput(detail::Playback& p) {
    const auto& sound = p.sound;
    if (!state_->device->live() || !sound->ready()) return;
    if (sound->streamed()) {
        // Volume first, as for a channel; a newer stream replaces the one playing.
        Mix_VolumeMusic(static_cast<int>(std::lround(std::min(p.volume, 1.0f) * MIX_MAX_VOLUME)));
        // Mix_PlayMusic takes the total number of plays, but Mix_PlayChannel below takes the extra
        // ones: 3 repeats are passed as 3 here and as 2 there.
        int loops = p.repeats >= kUntilStopped ? -1 : p.repeats;
        if (Mix_PlayMusic(sound->music(), loops) == 0)
            state_->musicOwner = p.id;
        else
            state_->log("[Sound] cannot play \"" + sound->name() + "\": " + Mix_GetError());
        return;
    }
    Mix_Chunk* chunk = sound->chunkFor(p.volume);
    // A channel can't go above MIX_MAX_VOLUME (128), so loudness beyond that comes from the
    // chunk's own gain and the channel supplies the rest. Volume 1.5 on a chunk with gain 2 gives
    // level 0.75, which is channel volume 96.
    p.chunkGain = sound->chunkGain(p.volume);
    int voice = freeVoice();
    if (voice < 0) return;
    // The volume goes on the channel before the sound does, so no sample plays at an old volume.
    float level = std::min(p.volume / p.chunkGain, 1.0f);
    Mix_Volume(voice, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    int loops = p.repeats >= kUntilStopped ? -1 : p.repeats - 1;
    if (Mix_PlayChannel(voice, chunk, loops) == voice) {
        state_->voiceOwner[voice] = p.id;
        p.voice = voice;
    } else {
        state_->log("[Sound] cannot play \"" + sound->name() + "\": " + Mix_GetError());
    }
}

void Mixer::stopAll() {
    for (auto& p : state_->active) p->stop();
    state_->active.clear();
    // SDL_mixer's channels belong to the whole process, so a mixer without the output must not
    // halt those of the one holding it.
    if (state_->device->live()) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    state_->musicOwner = 0;
    std::fill(state_->voiceOwner.begin(), state_->voiceOwner.end(), 0);
}

// Const because it changes only the shared state behind the pointer; queries call it so that
// finished sounds disappear from their answers. The remaining entries keep their starting order,
// which openOutput() relies on.
void Mixer::prune() const {
    auto& active = state_->active;
    active.erase(std::remove_if(active.begin(), active.end(), [](const auto& p) { return !p->playing(); }),
                 active.end());
}

bool Mixer::isPlaying(std::string_view name) const {
    prune();
    return std::any_of(state_->active.begin(), state_->active.end(),
                       [&](const auto& p) { return p->sound->name() == name; });
}

int Mixer::startedCount(std::string_view name) const {
    auto it = started_.find(name);
    return it == started_.end() ? 0 : it->second;
}

std::vector<std::string> Mixer::playingNames() const {
    prune();
    std::vector<std::string> names;
    for (const auto& p : state_->active) names.push_back(p->sound->name());
    // std::unique removes only neighbouring duplicates, so the names have to be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool Mixer::live() const { return state_->device->live(); }

bool Mixer::outputPending() const { return state_->device->pending(); }

// The live() test keeps a silent mixer from counting another mixer's channels.
int Mixer::voicesSounding() const { return live() ? Mix_Playing(-1) + (Mix_PlayingMusic() ? 1 : 0) : 0; }

int Mixer::voiceCount() const { return static_cast<int>(state_->voiceOwner.size()); }

const std::shared_ptr<AudioDevice>& Mixer::device() const { return state_->device; }

const AudioLog& Mixer::log() const { return state_->log; }

std::int64_t Mixer::nowMs() const { return state_->clock(); }

}  // namespace lullen::platform
