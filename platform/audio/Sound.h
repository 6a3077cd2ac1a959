// A library sound: one decoded sample, ready to be played by a Mixer any number of times, or a long
// recording streamed from its file as the output's one music stream.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLog.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace lullen::platform {

/// One decoded sound, shared by every playback of it (see SoundLibrary for how it is found by name).
///
/// Volume above 1: the mixer's channel volume cannot exceed unity, so a playback louder than 1 plays a
/// pre-amplified copy of the samples, made once per (sound, volume) and kept with the sound. Samples that
/// would pass full scale are clipped there (hard clipping, no limiter). Our own sounds peak at half of full
/// scale, so volume 2 doubles them without clipping; a loud recording played at 2 clips on its peaks.
/// Volumes are limited to kMaxVolume.
///
/// A streamed sound is decoded while it plays instead of being held decoded (a minute of music is about
/// 10 MB at the output's format). The output has one music stream, so only its latest playback sounds;
/// it plays at most at volume 1.
class Sound {
public:
    /// How the samples are held.
    enum class Decoding {
        Whole,     ///< decoded once at load, any number of overlapping playbacks
        Streamed,  ///< read from the file while playing, on the output's one music stream
    };

    /// The highest playback volume; larger requests play at this volume.
    static constexpr float kMaxVolume = 8.0f;

    /// Decodes `file` for `device` and names the sound `name`; null with a diagnostic if it can't be read.
    /// On a silent device nothing is decoded: WAV files still report their length, other formats 0. On a
    /// device that has not opened yet the decoding waits for the output (see ready()).
    static std::shared_ptr<const Sound> load(const std::string& name, const std::filesystem::path& file,
                                             std::shared_ptr<AudioDevice> device, const AudioLog& log,
                                             Decoding decoding = Decoding::Whole);

    /// Frees the decoded samples and their amplified copies.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// The name it was created by.
    const std::string& name() const { return name_; }
    /// The file it was read from.
    const std::filesystem::path& file() const { return file_; }
    /// Length of one play-through in milliseconds (0 if unknown).
    std::int64_t lengthMs() const { return lengthMs_; }
    /// True when the samples are decoded, or ready to be streamed, for a live output.
    bool audible() const { return chunk_ != nullptr || music_ != nullptr; }
    /// audible(), after decoding the samples if the output opened since the sound was loaded. A file that
    /// does not decode then is one diagnostic, and the sound stays silent; a length the file did not tell
    /// at load is taken from the decoded samples.
    bool ready() const;
    /// True when it plays on the music stream (see music()).
    bool streamed() const { return decoding_ == Decoding::Streamed; }
    /// The stream a playback of a streamed sound starts; null when not audible or not streamed.
    Mix_Music* music() const { return music_.get(); }
    /// Peak of the samples that a playback at `volume` (>= 1) sends to the mixer, 0..1 of full scale;
    /// volumes up to 1 report the unamplified peak. 0 when not audible.
    float peakAt(float volume) const;

    /// The decoded samples a playback at `volume` uses: the original up to 1, above it the cached
    /// amplified copy. Null when not audible or streamed.
    Mix_Chunk* chunkFor(float volume) const;
    /// The amplification built into chunkFor(volume): max(1, volume), or 1 if the format can't be amplified.
    float chunkGain(float volume) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };
    using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

    Sound() = default;
    static int gainKey(float volume);
    /// Decodes or opens the file for the live device; false with a diagnostic when it can't.
    bool decode() const;

    std::string name_;
    std::filesystem::path file_;
    mutable std::int64_t lengthMs_ = 0;
    std::shared_ptr<AudioDevice> device_;  // keeps the output open while the chunks exist
    AudioLog log_;
    Decoding decoding_ = Decoding::Whole;
    mutable ChunkPtr chunk_;
    mutable MusicPtr music_;
    mutable bool decodeTried_ = false;           // decoding happens once, at load or when the output opened
    mutable std::map<int, ChunkPtr> amplified_;  // keyed by volume in thousandths
    mutable bool toldFormat_ = false;
};

}  // namespace lullen::platform
