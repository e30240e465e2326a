#pragma once

#include <vector>

#include "catalogue.h"

namespace forge {

// Brings a sound to its recipe's peak, clears any DC offset and, for a loop,
// folds a crossfade of the tail into the head so the end runs on into the
// start without a click. One-shot sounds get short fades at both ends.
std::vector<float> LevelSound(const SoundRecipe& recipe, std::vector<float> samples);

}  // namespace forge
