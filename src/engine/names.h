// Names of textures, materials, fonts and animations are matched without
// regard to case.
#pragma once

#include <string>
#include <string_view>

namespace eng {

bool SameName(std::string_view a, std::string_view b);

}  // namespace eng
