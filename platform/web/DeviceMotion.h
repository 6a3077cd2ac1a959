// The device's motion sensor as the page sees it (devicemotion), in units of the earth's gravity.
#pragma once

#include <functional>

namespace lullen::platform::web {

/// Hands each reading of the acceleration including gravity to `reading` while it lives, in g along the
/// device's axes (x to the right of the screen, y up it, z out of it). Pages on machines without the
/// sensor get no readings (or only empty ones, which are skipped).
class DeviceMotion {
public:
    using Reading = std::function<void(double x, double y, double z)>;
    explicit DeviceMotion(Reading reading);
    ~DeviceMotion();
    DeviceMotion(const DeviceMotion&) = delete;
    DeviceMotion& operator=(const DeviceMotion&) = delete;

    /// Takes one reading in m/s²; false when it holds no values.
    bool take(double x, double y, double z, bool present);

private:
    Reading reading_;
};

}  // namespace lullen::platform::web
