/*
 * Registers a devicemotion callback for the object's lifetime and passes each complete reading on,
 * divided by standard gravity. The callback holds the object's address, so the object must stay in
 * place and unregister when it is destroyed.
 */
#include "platform/web/DeviceMotion.h"

#include <emscripten/html5.h>

#include <cmath>

namespace lullen::platform::web {

namespace {

constexpr double kStandardGravity = 9.80665;

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void* self) {
    // emscripten 3.1.6 never fills in supportedFields; a reading the browser does not have arrives as NaN.
    const double x = e->accelerationIncludingGravityX, y = e->accelerationIncludingGravityY,
                 z = e->accelerationIncludingGravityZ;
    // One missing axis marks the whole reading as absent.
    static_cast<DeviceMotion*>(self)->take(x, y, z, !std::isnan(x) && !std::isnan(y) && !std::isnan(z));
    return EM_FALSE;
}

}  // namespace

DeviceMotion::DeviceMotion(Reading reading) : reading_(std::move(reading)) {
    emscripten_set_devicemotion_callback(this, EM_FALSE, &onMotion);
}

DeviceMotion::~DeviceMotion() { emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr); }

bool DeviceMotion::take(double x, double y, double z, bool present) {
    if (!present) return false;
    // An axis at 9.80665 m/s² comes out as 1.
    reading_(x / kStandardGravity, y / kStandardGravity, z / kStandardGravity);
    return true;
}

}  // namespace lullen::platform::web
