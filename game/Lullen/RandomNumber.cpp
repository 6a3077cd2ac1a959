/*
 * Shuffles by drawing positions from a shrinking list until it is empty, so each number comes out
 * once. randomize shuffles indices that way and copies the elements in that order.
 */
#include "game/Lullen/RandomNumber.h"

#include <cmath>
#include <memory>
#include <random>

namespace lullen::game {

randomNumber::randomNumber() {
    auto gen = std::make_shared<std::mt19937>(std::random_device{}());
    // Copying a std::function copies its closure; the shared pointer lets the copies draw from one
    // generator.
    uniform_ = [gen] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gen); };
}

std::vector<int> randomNumber::generateRandom(int startIndex, int endIndex) {
    std::vector<int> remaining;
    for (int i = startIndex; i <= endIndex; ++i) remaining.push_back(i);
    std::vector<int> result;
    result.reserve(remaining.size());
    while (!remaining.empty()) {
        // The nearest integer to u × (remaining − 1), halves going upward.
        double u = uniform_();
        // With 4 left, u × 3 + 0.5 is floored: u below 1/6 gives 0, below 1/2 gives 1, below 5/6
        // gives 2, the rest 3.
        auto p = static_cast<std::size_t>(std::floor(u * double(remaining.size() - 1) + 0.5));
        if (p >= remaining.size()) p = remaining.size() - 1;
        result.push_back(remaining[p]);
        remaining.erase(remaining.begin() + static_cast<long>(p));
    }
    return result;
}

std::vector<ShuffleItem> randomNumber::randomize(const std::vector<ShuffleItem>& arr) {
    if (arr.empty()) return {};
    // Only the first element is tested: four elements with an empty first one shuffle indices 1 to
    // 3.
    bool placeholder = std::holds_alternative<std::string>(arr.front()) && std::get<std::string>(arr.front()).empty();
    int first = placeholder ? 1 : 0;
    int last = static_cast<int>(arr.size()) - 1;
    std::vector<ShuffleItem> out;
    if (first > last) return out;
    for (int i : generateRandom(first, last)) out.push_back(arr[i]);
    return out;
}

}  // namespace lullen::game
