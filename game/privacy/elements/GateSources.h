// Where the age and parental gates take their chance and their calendar from.
#pragma once

#include <functional>

namespace lullen::game {

/// Uniform random numbers in [0, 1) and the device's calendar year, replaceable in tests.
struct GateSources {
    std::function<double()> uniform;
    std::function<int()> currentYear;

    /// A seeded generator of its own and the local calendar year of the system clock.
    static GateSources system();
};

}  // namespace lullen::game
