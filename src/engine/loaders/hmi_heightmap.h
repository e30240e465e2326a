// ".hmi" height maps: the bytes "HMI1", uint32 width (samples along x),
// uint32 depth (along z), uint32 0, then width x depth little-endian float32
// samples row by row, sample (i, j) at index j * width + i.
#pragma once

#include <string>

#include "model.h"

namespace eng {

// False with the reason when the file is not such a height map.
bool ReadHmiHeightMap(const std::string& path, HeightMapData* out, std::string* error);

}  // namespace eng
