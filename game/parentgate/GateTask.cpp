/*
 * Draws the check's tasks and works out how likely blind typing is to pass one. The constructor
 * lists the products once, and next() tosses a coin between a number and an entry of that list.
 * answerChances() walks the same range and list, so a change to what next() draws must be made
 * there too.
 */
#include "game/parentgate/GateTask.h"

#include <algorithm>
#include <cmath>

namespace lullen::game {

namespace {
constexpr int kNumberLow = 1000, kNumberHigh = 9999;
constexpr int kFactorLow = 12, kFactorHigh = 99, kSmallLow = 3, kSmallHigh = 9, kProductLow = 100;
}  // namespace

GateTaskGenerator::GateTaskGenerator() {
    // With b = 3 the first factor kept is 34 (102), as 33 gives only 99; the largest product is 99
    // × 9 = 891.
    for (int b = kSmallLow; b <= kSmallHigh; ++b)
        for (int a = kFactorLow; a <= kFactorHigh; ++a)
            if (a * b >= kProductLow) products_.push_back({GateTask::Kind::Times, a, b, a * b});
}

GateTask GateTaskGenerator::next(std::mt19937& random) const {
    std::uniform_int_distribution<int> coin(0, 1);
    if (coin(random) == 0) {
        std::uniform_int_distribution<int> number(kNumberLow, kNumberHigh);
        int n = number(random);
        return {GateTask::Kind::TypeNumber, n, 0, n};
    }
    // The list is never empty, so size() - 1 can't wrap around.
    std::uniform_int_distribution<std::size_t> pick(0, products_.size() - 1);
    return products_[pick(random)];
}

std::map<int, double> GateTaskGenerator::answerChances() const {
    std::map<int, double> chances;
    const double numberShare = 0.5 / (kNumberHigh - kNumberLow + 1);
    for (int n = kNumberLow; n <= kNumberHigh; ++n) chances[n] += numberShare;
    const double productShare = 0.5 / static_cast<double>(products_.size());
    // Adds rather than assigns, since pairs can share an answer: 12 × 9 and 36 × 3 both give 108.
    for (const auto& t : products_) chances[t.answer] += productShare;
    return chances;
}

double randomAttemptChance(const std::map<int, double>& answers) {
    // Every string of 1 to kMaxDigits digits, with the chance a random child types it.
    double chance = 0;
    int power = 1;
    for (int len = 1; len <= GateTaskGenerator::kMaxDigits; ++len) {
        power *= 10;
        // At length 2 each string has the chance 1/4 ÷ 100 = 0.0025.
        const double typed = 1.0 / GateTaskGenerator::kMaxDigits / power;
        for (int value = 0; value < power; ++value) {
            auto it = answers.find(value);  // the string's digits read as a number
            if (it != answers.end()) chance += typed * it->second;
        }
    }
    return chance;
}

double randomCheckChance(const std::map<int, double>& answers) {
    const double attempt = randomAttemptChance(answers);
    // One minus the chance of failing every try: 0.1 per attempt gives 1 - 0.9³ = 0.271.
    return 1 - std::pow(1 - attempt, GateTaskGenerator::kTriesPerCheck);
}

double bestGuessChance(const std::map<int, double>& answers) {
    double best = 0;
    for (const auto& [answer, chance] : answers) best = std::max(best, chance);
    return best;
}

}  // namespace lullen::game
