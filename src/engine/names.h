// Names of textures, materials, fonts and animations are matched without
// regard to case.
#pragma once

#include <string>

namespace eng {

std::string LowerName(const std::string& name);
bool SameName(const std::string& a, const std::string& b);

}  // namespace eng
