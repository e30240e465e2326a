// π for the course designer, which sees no other folder of the game (the
// asset generator builds on it alone): taken from the standard library, the
// same float as the engine's eng::kPi. The game's rules and the asset
// generator's older pictures and sounds reckon with π cut to five decimals;
// that cut is made here too, so both take it from one place.
#pragma once

#include <numbers>

namespace designer {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kRoundedPi = static_cast<float>(static_cast<int>(std::numbers::pi * 100000) / 100000.0);
static_assert(kRoundedPi == 3.14159f, "the rides are reckoned with 3.14159");
// Degrees in a radian, reckoned in double and then rounded once.
inline constexpr float kDegreesPerRadian = static_cast<float>(180 / std::numbers::pi);

}  // namespace designer
