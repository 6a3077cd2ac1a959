// The tasks of the grown-ups' check and how likely a child is to pass one by pressing keys at random.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace lullen::game {

/// One task: a number to type as it is written out in words, or a product of two numbers.
struct GateTask {
    /// What the sentence asks.
    enum class Kind { TypeNumber, Times };
    Kind kind = Kind::TypeNumber;
    int a = 0;       ///< the number to type, or the first factor
    int b = 0;       ///< the second factor (0 for TypeNumber)
    int answer = 0;  ///< what has to be typed
};

/// Makes the tasks: half of them ask to type a number from 1000 to 9999, half a product a × b with a from 12
/// to 99, b from 3 to 9 and the product at least 100, so that every answer has three or four digits. Each kind
/// picks uniformly from its list of tasks, so `answerChances` enumerates exactly what `next` draws from.
class GateTaskGenerator {
public:
    /// The most digits the keypad takes.
    static constexpr int kMaxDigits = 4;
    /// Wrong answers before the check locks.
    static constexpr int kTriesPerCheck = 3;

    GateTaskGenerator();
    /// A new task drawn with `random`.
    GateTask next(std::mt19937& random) const;
    /// Every answer the generator can ask for, with its chance.
    std::map<int, double> answerChances() const;
    /// The products it asks for (each pair once).
    const std::vector<GateTask>& productTasks() const { return products_; }

private:
    std::vector<GateTask> products_;
};

/// The chance that one attempt of a child who presses keys at random passes: the child types 1 to
/// `kMaxDigits` digits (each length equally likely, each digit uniform; the typed digits are read as a
/// number, so leading zeros count as nothing) and then OK.
double randomAttemptChance(const std::map<int, double>& answers);

/// The chance of passing one check (up to `kTriesPerCheck` attempts, each on a new task) at random.
double randomCheckChance(const std::map<int, double>& answers);

/// The chance of the best blind guess for one attempt: the likeliest answer's chance.
double bestGuessChance(const std::map<int, double>& answers);

}  // namespace lullen::game
