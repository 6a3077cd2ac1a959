// Opening and closing SDL audio and SDL2_mixer.
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/audio/AlsaMessages.h"

namespace lullen::platform {
namespace {

constexpr int kRequestedFrequency = 44100;
constexpr int kRequestedChannels = 2;
constexpr int kChunkSize = 1024;  // frames per mix; about 23 ms at 44.1 kHz

// SDL's audio subsystem left up after an output failed to open. Shutting it down joins the ALSA
// back end's hot-plug thread, which sleeps in tenths of a second; so a failed open keeps the
// (idle) subsystem for the next open on the same driver and only a different driver shuts it down.
// SDL's subsystems are per process, and so is this record of one.
struct IdleSubsystem {
    bool up = false;
    std::string driver;
};
IdleSubsystem& idleSubsystem() {
    static IdleSubsystem idle;
    return idle;
}

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::silent() { return std::shared_ptr<AudioDevice>(new AudioDevice()); }

std::shared_ptr<AudioDevice> AudioDevice::open(const std::string& driver, const AudioLog& log) {
    auto device = unopened(driver, log);
    device->openNow();
    return device;
}

std::shared_ptr<AudioDevice> AudioDevice::unopened(std::string driver, AudioLog log) {
    auto device = silent();
    device->pending_ = true;
    device->driver_ = std::move(driver);
    device->log_ = std::move(log);
    return device;
}

bool AudioDevice::openNow() {
    if (!pending_) return live_;
    pending_ = false;
    const std::string& driver = driver_;
    const AudioLog& log = log_;
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    if (Mix_QuerySpec(&freq, &fmt, &chans) != 0) {
        log("[Sound] the audio output is already held by another mixer; this one stays silent");
        return false;
    }
    IdleSubsystem& idle = idleSubsystem();
    if (idle.up && idle.driver != driver) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        idle.up = false;
    }
    if (!idle.up) {
        keepAlsaMessagesOffStderr();
        if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (initResult != 0) {
            log(std::string("[Sound] no audio device here; playing silently (") + SDL_GetError() + ")");
            return false;
        }
    }
    idle.up = false;  // this open now holds the subsystem
    // The sample format is fixed so that every decoded sound has a format we can amplify;
    // rate and channel count follow the output.
    if (Mix_OpenAudioDevice(kRequestedFrequency, AUDIO_S16SYS, kRequestedChannels, kChunkSize, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        log(std::string("[Sound] no audio device here; playing silently (") + Mix_GetError() + ")");
        idle = {true, driver};
        return false;
    }
    Mix_QuerySpec(&freq, &fmt, &chans);
    live_ = true;
    frequency_ = freq;
    format_ = fmt;
    channels_ = chans;
    return true;
}

AudioDevice::~AudioDevice() {
    if (!live_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace lullen::platform
