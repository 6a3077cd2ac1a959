// The opened audio output (SDL audio subsystem + SDL2_mixer), or its silent stand-in when none opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioLog.h"

namespace lullen::platform {

/// Owns the audio output for as long as a mixer or any decoded sound needs it; shared by both.
/// A device that could not be opened is "silent": sounds keep their names and lengths but make no noise.
/// A device may also be made unopened and opened later (see unopened()): until then it is silent too.
class AudioDevice {
public:
    /// Opens the output on SDL's audio driver `driver` (empty: SDL's choice, e.g. from SDL_AUDIODRIVER).
    /// Never fails: without a usable output it returns a silent device and writes one diagnostic to `log`.
    /// Only one live device exists at a time; a second open while one is live gives a silent device.
    static std::shared_ptr<AudioDevice> open(const std::string& driver, const AudioLog& log);

    /// A device whose output opens when openNow() is called, as open() would have opened it; until then
    /// it is silent and touches no SDL state, so the output's set-up can wait until it is wanted.
    static std::shared_ptr<AudioDevice> unopened(std::string driver, AudioLog log);

    /// A silent device that never touches SDL (for tools and tests that need no output at all).
    static std::shared_ptr<AudioDevice> silent();

    /// Halts every channel and closes the output if this device opened it.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens an unopened device's output (see open()); does nothing for any other device or the second
    /// time. Returns live().
    bool openNow();
    /// True for an unopened device until openNow() has been called.
    bool pending() const { return pending_; }

    /// True when sound really goes to an output.
    bool live() const { return live_; }
    /// Output sample rate in Hz (0 when silent).
    int frequency() const { return frequency_; }
    /// Output sample format as an SDL_AudioFormat value (0 when silent); decoded sounds use it too.
    std::uint16_t format() const { return format_; }
    /// Output channel count: 1 mono, 2 stereo (0 when silent).
    int channels() const { return channels_; }

private:
    AudioDevice() = default;

    bool pending_ = false;
    std::string driver_;
    AudioLog log_;
    bool live_ = false;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;
};

}  // namespace lullen::platform
