#pragma once
// The shuffle: numbers or list elements in random order, with the uneven pick probabilities the
// game has always had (the first and last remaining positions are half as likely as the others).
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace lullen::game {

/// A list element for `randomize`: a text or a number.
using ShuffleItem = std::variant<std::string, int>;

/// The shuffle; `uniform` gives numbers in [0, 1).
class randomNumber {
public:
    using Uniform = std::function<double()>;
    /// Uses a seeded generator of its own.
    randomNumber();
    explicit randomNumber(Uniform u) : uniform_(std::move(u)) {}

    /// The integers from startIndex to endIndex, inclusive, in random order.
    std::vector<int> generateRandom(int startIndex, int endIndex);
    /// The elements in random order; a leading empty text is a placeholder and is left out.
    std::vector<ShuffleItem> randomize(const std::vector<ShuffleItem>& arr);

private:
    Uniform uniform_;
};

}  // namespace lullen::game
