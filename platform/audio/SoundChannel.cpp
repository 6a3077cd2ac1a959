/*
 * Forwards calls to the shared Playback record, so a change made through one copy of a handle
 * shows in the others; without a record the getters answer 0, false, an empty name or voice -1.
 */
#include "platform/audio/SoundChannel.h"

#include "platform/audio/Playback.h"

namespace lullen::platform {

void SoundChannel::stop() {
    if (playback_) playback_->stop();
}

std::int64_t SoundChannel::position() const { return playback_ ? playback_->position() : 0; }

bool SoundChannel::isPlaying() const { return playback_ && playback_->playing(); }

void SoundChannel::setVolume(float volume) {
    if (playback_) playback_->setVolume(volume);
}

float SoundChannel::volume() const { return playback_ ? playback_->volume : 0.0f; }

std::string SoundChannel::soundName() const { return playback_ ? playback_->sound->name() : std::string(); }

int SoundChannel::voice() const { return playback_ ? playback_->voice : -1; }

}  // namespace lullen::platform
