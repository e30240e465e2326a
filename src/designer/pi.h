// π for the course designer, which sees no other folder of the game (the
// asset generator builds on it alone): taken from the standard library, the
// same float as the engine's eng::kPi.
#pragma once

#include <numbers>

namespace designer {

inline constexpr float kPi = std::numbers::pi_v<float>;
// Degrees in a radian, reckoned in double and then rounded once.
inline constexpr float kDegreesPerRadian = static_cast<float>(180 / std::numbers::pi);

}  // namespace designer
