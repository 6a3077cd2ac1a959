#include "platform/web/DeviceMotion.h"

#include <emscripten/html5.h>

namespace lullen::platform::web {

namespace {

constexpr double kStandardGravity = 9.80665;

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void* self) {
    const bool present = (e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY);
    static_cast<DeviceMotion*>(self)->take(e->accelerationIncludingGravityX, e->accelerationIncludingGravityY,
                                           e->accelerationIncludingGravityZ, present);
    return EM_FALSE;
}

}  // namespace

DeviceMotion::DeviceMotion(Reading reading) : reading_(std::move(reading)) {
    emscripten_set_devicemotion_callback(this, EM_FALSE, &onMotion);
}

DeviceMotion::~DeviceMotion() { emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr); }

bool DeviceMotion::take(double x, double y, double z, bool present) {
    if (!present) return false;
    reading_(x / kStandardGravity, y / kStandardGravity, z / kStandardGravity);
    return true;
}

}  // namespace lullen::platform::web
