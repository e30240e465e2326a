#pragma once

namespace designer {

inline constexpr float kPi = 3.14159265f;

}  // namespace designer
