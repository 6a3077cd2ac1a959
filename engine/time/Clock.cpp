/*
 * Both clocks measure differences of one monotonic microsecond reading, so changing the system's
 * time doesn't disturb them.
 */
#include "engine/time/Clock.h"

#include <chrono>

namespace lullen::engine {

namespace {
std::int64_t monoMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double ManualClock::now() const {
    if (followingSince_ < 0) return now_;
    return now_ + double(monoMicros() - followingSince_) / 1000.0;
}

void ManualClock::set(double t) {
    const double at = now();
    // Adds only the shortfall, since followed time counts on top: with now_ 100 and 50 ms
    // followed, set(200) makes now_ 150.
    if (t > at) now_ += t - at;
}

void ManualClock::followRealTime() {
    if (followingSince_ < 0) followingSince_ = monoMicros();
}

RealClock::RealClock() : start_(monoMicros()) {}
double RealClock::now() const { return double(monoMicros() - start_) / 1000.0; }

}  // namespace lullen::engine
