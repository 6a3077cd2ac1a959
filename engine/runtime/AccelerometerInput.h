#pragma once
// Where the accelerometer's readings come from on this machine: an SDL accelerometer sensor, a
// simulation driven by the arrow keys, or nothing (the device then reports none).
#include <SDL.h>

#include "engine/runtime/Runtime.h"

namespace lullen::engine {

/// Feeds an Accelerometer from SDL. With the keyboard simulation, Left and Right tilt the sideways
/// axis (x) by 0.1 g per press (within -1..1) and Down levels it again.
class AccelerometerInput {
public:
    enum class Source { None, Sensor, Keys };

    /// `keys` picks the keyboard simulation; `none` makes the device have no accelerometer at all.
    AccelerometerInput(Accelerometer& target, bool keys, bool none);
    ~AccelerometerInput();
    AccelerometerInput(const AccelerometerInput&) = delete;
    AccelerometerInput& operator=(const AccelerometerInput&) = delete;

    /// Handles a sensor update or a simulation key; returns whether the event was used.
    bool handle(const SDL_Event& e);
    /// Repeats the simulated reading every 100 ms, as a real sensor keeps reporting.
    void poll(double nowMs);
    /// Milliseconds from `nowMs` until poll() repeats a simulated reading somebody listens to (+infinity
    /// when it has none to repeat), so that a sleeping loop wakes for it.
    double msUntilNextReport(double nowMs) const;

    Source source() const { return source_; }
    /// The simulated sideways tilt in g.
    double simulatedX() const { return simX_; }

    /// Tilt step per key press, in g.
    static constexpr double kKeyStep = 0.1;

private:
    void reportSimulated();

    Accelerometer& target_;
    Source source_ = Source::None;
    SDL_Sensor* sensor_ = nullptr;
    SDL_SensorID sensorId_ = -1;
    bool sensorInit_ = false;
    double simX_ = 0;
    double lastReport_ = -1e9;
};

}  // namespace lullen::engine
