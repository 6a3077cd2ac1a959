/*
 * Loads a sound file for the output, as a decoded chunk or as a stream, and hands out the samples
 * that a playback at a given volume needs. On a live device load() decodes at once; otherwise it
 * reads just a WAV's length and leaves the decoding to ready(). The choice of samples and the
 * reported gain both go through gainKey(), which also keys the cache of amplified copies. Const
 * methods fill these caches without a lock, so threads sharing a Sound need their own.
 */
#include "platform/audio/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/SampleGain.h"

namespace lullen::platform {
namespace {

// Counts whole frames, then converts to milliseconds: 176400 bytes of 16-bit stereo at 44100 Hz
// are 44100 frames of 4 bytes, so 1000 ms. The frame count is widened before the multiplication by
// 1000, which would pass 32 bits after about 97 seconds at that rate.
std::int64_t lengthOf(std::uint32_t bytes, std::uint16_t format, int channels, int frequency) {
    int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frameBytes <= 0 || frequency <= 0) return 0;
    return static_cast<std::int64_t>(bytes / static_cast<std::uint32_t>(frameBytes)) * 1000 / frequency;
}

float clampVolume(float volume) {
    if (!(volume >= 0)) return 0;  // also NaN
    return std::min(volume, Sound::kMaxVolume);
}

}  // namespace

void Sound::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

void Sound::MusicDeleter::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

std::shared_ptr<const Sound> Sound::load(const std::string& name, const std::filesystem::path& file,
                                         std::shared_ptr<AudioDevice> device, const AudioLog& log, Decoding decoding) {
    std::shared_ptr<Sound> sound(new Sound());
    sound->name_ = name;
    sound->file_ = file;
    sound->log_ = log;
    sound->decoding_ = decoding;
    sound->device_ = std::move(device);
    if (sound->device_->live()) {
        if (!sound->decode()) return nullptr;
        return sound;
    }
    SDL_AudioSpec layout;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    // Failure is not an error here: SDL's loader reads only WAV, so another format keeps length 0
    // and the sound is still returned for ready() to decode later.
    if (SDL_LoadWAV(file.c_str(), &layout, &buffer, &bytes)) {
        sound->lengthMs_ = lengthOf(bytes, layout.format, layout.channels, layout.freq);
        SDL_FreeWAV(buffer);
    }
    return sound;
}

bool Sound::decode() const {
    // Set before the attempt, so that ready() does not open and log a failing file again on each
    // call.
    decodeTried_ = true;
    if (decoding_ == Decoding::Streamed) {
        Mix_Music* music = Mix_LoadMUS(file_.c_str());
        if (!music) {
            log_("[Sound] cannot open \"" + file_.string() + "\" for sound \"" + name_ + "\": " + Mix_GetError());
            return false;
        }
        music_.reset(music);
        double seconds = Mix_MusicDuration(music);
        // A length found at load is kept, so playbacks already timed by it do not shift. SDL_mixer
        // reports an unknown duration as a negative number, which becomes 0.
        if (lengthMs_ == 0) lengthMs_ = seconds > 0 ? static_cast<std::int64_t>(seconds * 1000.0) : 0;
        return true;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file_.c_str());
    if (!chunk) {
        log_("[Sound] cannot decode \"" + file_.string() + "\" for sound \"" + name_ + "\": " + Mix_GetError());
        return false;
    }
    chunk_.reset(chunk);
    // The chunk has been converted to the output's layout, so its byte count is divided by the
    // device's format, not the file's.
    if (lengthMs_ == 0) lengthMs_ = lengthOf(chunk->alen, device_->format(), device_->channels(), device_->frequency());
    return true;
}

bool Sound::ready() const {
    if (!audible() && !decodeTried_ && device_->live()) decode();
    return audible();
}

Sound::~Sound() {
    // The samples go before the device they were decoded for.
    amplified_.clear();
    chunk_.reset();
    music_.reset();
}

int Sound::gainKey(float volume) { return static_cast<int>(std::lround(clampVolume(volume) * 1000.0f)); }

float Sound::chunkGain(float volume) const {
    if (!chunk_ || !gainFormatSupported(device_->format())) return 1.0f;
    // Derived from the rounded key, the same factor chunkFor() multiplies by: volume 2.0004 means
    // 2.0 in both.
    return std::max(1.0f, gainKey(volume) / 1000.0f);
}

Mix_Chunk* Sound::chunkFor(float volume) const {
    if (!chunk_) return nullptr;
    int key = gainKey(volume);
    if (key <= 1000) return chunk_.get();
    if (!gainFormatSupported(device_->format())) {
        if (!toldFormat_)
            log_("[Sound] \"" + name_ + "\" can't be amplified in this output format; it plays at volume 1");
        toldFormat_ = true;
        return chunk_.get();
    }
    auto found = amplified_.find(key);
    // Copies leave the cache only when the Sound is destroyed, so the raw pointer stays valid
    // while the caller holds the Sound.
    if (found != amplified_.end()) return found->second.get();
    // SDL_mixer frees an "allocated" chunk's buffer with SDL_free, so the copy is made with SDL_malloc.
    auto* copy = static_cast<Uint8*>(SDL_malloc(chunk_->alen));
    if (!copy) return chunk_.get();
    std::memcpy(copy, chunk_->abuf, chunk_->alen);
    amplifyWithClipping(copy, chunk_->alen, device_->format(), key / 1000.0f);
    Mix_Chunk* louder = Mix_QuickLoad_RAW(copy, chunk_->alen);
    if (!louder) {
        SDL_free(copy);
        return chunk_.get();
    }
    // Mix_QuickLoad_RAW leaves the buffer with the caller; this flag passes it to Mix_FreeChunk,
    // without which ChunkDeleter would leak the samples.
    louder->allocated = 1;
    return amplified_.emplace(key, ChunkPtr(louder)).first->second.get();
}

// Measures the very chunk that would be played, so asking about a volume above 1 can create and
// cache its amplified copy.
float Sound::peakAt(float volume) const {
    Mix_Chunk* chunk = chunkFor(volume);
    return chunk ? peakLevel(chunk->abuf, chunk->alen, device_->format()) : 0.0f;
}

}  // namespace lullen::platform
