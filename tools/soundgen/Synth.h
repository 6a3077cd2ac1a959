// Renders a recipe into mono samples.
#pragma once

#include <vector>

#include "Recipe.h"

namespace lullen::soundgen {

/// The sample rate of every rendered sound.
inline constexpr int kSampleRate = 44100;

/// Renders `recipe` into samples in [-1, 1], normalised to the recipe's peak. Deterministic for a recipe.
std::vector<float> render(const Recipe& recipe);

}  // namespace lullen::soundgen
