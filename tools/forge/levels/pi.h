/*
 * Gives the level code one single-precision pi, usable in constant expressions.
 */
#pragma once

namespace forge::levels {

inline constexpr float kPi = 3.14159265f;

}  // namespace forge::levels
