/*
 * Measures time on the steady clock, so changes to the system time don't disturb it; 1500
 * microseconds read as 1.5.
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

RealClock::RealClock() : start_(monoMicros()) {}
double RealClock::now() const { return double(monoMicros() - start_) / 1000.0; }

}  // namespace lullen::engine
