/*
 * Feeds accelerometer readings to the target from one source, fixed at construction: a hardware
 * sensor, the arrow keys or none. Sensor readings pass through as their events arrive. The
 * simulation keeps a sideways tilt that key presses change and report at once, and that polling
 * repeats; the wait time lets the caller's sleep end when a repeat is due.
 */
#include "engine/runtime/AccelerometerInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lullen::engine {

AccelerometerInput::AccelerometerInput(Accelerometer& target, bool keys, bool none) : target_(target) {
    if (none) {
        source_ = Source::None;
    } else if (keys) {
        source_ = Source::Keys;
    } else if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        sensorInit_ = true;
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            sensor_ = SDL_SensorOpen(i);
            if (sensor_) {
                // Events carry the instance ID, not the device index i, so handle() compares
                // against this.
                sensorId_ = SDL_SensorGetInstanceID(sensor_);
                source_ = Source::Sensor;
                break;
            }
        }
    }
    target_.setSupported(source_ != Source::None);
}

AccelerometerInput::~AccelerometerInput() {
    // The sensor is closed before its subsystem, which is released only if this object started it.
    if (sensor_) SDL_SensorClose(sensor_);
    if (sensorInit_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool AccelerometerInput::handle(const SDL_Event& e) {
    if (source_ == Source::Sensor && e.type == SDL_SENSORUPDATE && e.sensor.which == sensorId_) {
        // SDL reports m/s²; the game reads units of the earth's gravity.
        target_.report(e.sensor.data[0] / SDL_STANDARD_GRAVITY, e.sensor.data[1] / SDL_STANDARD_GRAVITY,
                       e.sensor.data[2] / SDL_STANDARD_GRAVITY);
        return true;
    }
    if (source_ == Source::Keys && e.type == SDL_KEYDOWN) {
        switch (e.key.keysym.sym) {
            case SDLK_LEFT:
                simX_ = std::max(-1.0, simX_ - kKeyStep);
                break;
            case SDLK_RIGHT:
                simX_ = std::min(1.0, simX_ + kKeyStep);
                break;
            case SDLK_DOWN:
                simX_ = 0;
                break;
            default:
                return false;
        }
        simX_ = std::round(simX_ * 100) / 100;  // keep steps exact (0.3, not 0.30000000000000004)
        reportSimulated();
        return true;
    }
    return false;
}

void AccelerometerInput::poll(double nowMs) {
    if (source_ != Source::Keys) return;
    // lastReport_ starts far in the past, so the first poll reports at once.
    if (nowMs - lastReport_ < 100) return;
    lastReport_ = nowMs;
    reportSimulated();
}

double AccelerometerInput::msUntilNextReport(double nowMs) const {
    // Without a listener no wake-up is asked for, though poll() still reports whenever it is
    // called.
    if (source_ != Source::Keys || !target_.isSupported() || !target_.hasEventListener(events::AccelerometerUpdate))
        return std::numeric_limits<double>::infinity();
    // With a report at 500 and nowMs 530, this gives 70.
    return std::max(0.0, lastReport_ + 100 - nowMs);
}

// z completes a vector of length 1 g: a tilt of 0.6 gives 0.8.
void AccelerometerInput::reportSimulated() { target_.report(simX_, 0, std::sqrt(std::max(0.0, 1 - simX_ * simX_))); }

}  // namespace lullen::engine
