/*
 * Builds the default sources as functions; the clock is read at each call, so the year can change
 * during a run.
 */
#include "game/privacy/elements/GateSources.h"

#include <chrono>
#include <memory>
#include <random>

namespace lullen::game {

GateSources GateSources::system() {
    // Shared, so copies of the struct continue one random sequence.
    auto gen = std::make_shared<std::mt19937>(std::random_device{}());
    GateSources s;
    s.uniform = [gen] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gen); };
    s.currentYear = [] {
        const auto now = std::chrono::system_clock::now();
        const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
        return static_cast<int>(ymd.year());
    };
    return s;
}

}  // namespace lullen::game
