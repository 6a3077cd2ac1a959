#include "game/shell/SoundManager.h"

#include <utility>

namespace lullen::game {
namespace {

constexpr int kOnce = 1;
constexpr int kLoop = platform::Mixer::kUntilStopped;
// The heartbeat is a quiet recording, so it is played louder than the other sounds.
constexpr float kHeartVolume = 2.0f;
constexpr double kGamePageMusicVolume = 0.4;

int frameOf(const std::shared_ptr<engine::MovieClip>& clip) { return clip ? clip->currentFrame() : 1; }

void show(const std::shared_ptr<engine::MovieClip>& clip, int frame) {
    if (clip) clip->gotoAndStop(frame);
}

}  // namespace

SoundManager::SoundManager(platform::MixerConfig mixer, std::vector<std::filesystem::path> soundFolders,
                           std::function<bool()> onBootFrame)
    : mixer_(std::make_unique<platform::Mixer>(std::move(mixer))),
      library_(std::make_unique<platform::SoundLibrary>(*mixer_, std::move(soundFolders))),
      onBootFrame_(std::move(onBootFrame)) {}

SoundManager::~SoundManager() = default;

bool SoundManager::musicOn() const { return frameOf(musicButton_) == 1; }

bool SoundManager::soundsOn() const { return frameOf(soundButton_) == 1; }

void SoundManager::playOn(int index, const std::string& id, int repeats, float volume) {
    // The sound is created whatever the button says; only playing it depends on the button.
    auto sound = library_->create(id);
    if (!soundsOn()) return;
    channels_[index] = mixer_->play(sound, {repeats, volume});
}

void SoundManager::stopChannel(int index) {
    if (soundsOn()) channels_[index].stop();
}

void SoundManager::startMusic(float volume) {
    bgChannel_ = mixer_->play(library_->createStreamed(kMusic), {kLoop, volume});
}

void SoundManager::playSound(const std::string& id) { playOn(0, id, kOnce, id == "heartsound" ? kHeartVolume : 1.0f); }
void SoundManager::playSound1(const std::string& id) { playOn(1, id, kOnce); }
void SoundManager::commonSnd(const std::string& id) { playOn(2, id, kLoop); }
void SoundManager::playSound3(const std::string& id) { playOn(3, id, kOnce); }
void SoundManager::playSound4(const std::string& id) { playOn(4, id, kLoop); }
void SoundManager::playSound5(const std::string& id) { playOn(5, id, kLoop); }

void SoundManager::stopSound() {
    stopChannel(0);
    stopChannel(1);
}

void SoundManager::stopSound1() { stopChannel(1); }

void SoundManager::stopCommon() {
    wtVar = false;
    // Whatever its position: a loop that is exactly at the start of a play-through (just started, or at a
    // whole number of lengths) is playing all the same.
    stopChannel(2);
}

void SoundManager::stopSound3() { stopChannel(3); }
void SoundManager::stopSound4() { stopChannel(4); }
void SoundManager::stopSound5() { stopChannel(5); }

void SoundManager::activateSound(bool on) {
    if (onBootFrame_ && onBootFrame_()) return;
    if (on) {
        if (musicSilenced_) {
            musicSilenced_ = false;
            show(musicButton_, 1);
        }
        // Whoever turns the sound back on turned it off first, so no loop is playing here.
        if (musicOn()) startMusic(static_cast<float>(sou));
        return;
    }
    // The music button shows the silence, and a press on it brings the music back as after a mute.
    if (musicOn()) {
        musicSilenced_ = true;
        show(musicButton_, 2);
    }
    bgChannel_.stop();
    mixer_->stopAll();  // also the earlier playbacks the channels no longer hold
}

void SoundManager::pressMusicButton() {
    if (musicOn()) {
        muteVar = true;
        bgChannel_.stop();
        show(musicButton_, 2);
    } else {
        muteVar = false;
        musicSilenced_ = false;
        startMusic(1.0f);
        show(musicButton_, 1);
    }
}

void SoundManager::pressSoundButton() {
    if (soundsOn()) {
        stopCommon();
        channels_[0].stop();  // also a sound that started this very moment
        show(soundButton_, 2);
        for (int index : {1, 3, 4, 5}) channels_[index].stop();
    } else {
        show(soundButton_, 1);  // nothing restarts: stopped loops wait for a level to start them again
    }
}

void SoundManager::menuStartMusic() {
    if (!musicOn() || mcv) return;
    mcv = true;
    mixer_->stopAll();
    startMusic(static_cast<float>(sou));
}

void SoundManager::gamePageSetup() {
    sou = kGamePageMusicVolume;
    if (muteVar) show(musicButton_, 2);
}

platform::SoundChannel SoundManager::channel(int index) const {
    if (index < 0 || index >= kChannels) return {};
    return channels_[index];
}

}  // namespace lullen::game
