// The .hmi height-map reader: a refusal with a reason, or a full grid of
// heights that stay finite once the level scales them (by 20).
#include <cmath>

#include "loaders/hmi_heightmap.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::WriteInput("map.hmi", data, size);
    eng::HeightMapData map;
    std::string error;
    if (!eng::ReadHmiHeightMap(path, &map, &error)) {
        fuzz::Require(!error.empty(), "a refused height map without a reason");
        return 0;
    }
    fuzz::Require(map.width >= 2 && map.depth >= 2, "a height map smaller than 2 x 2 was accepted");
    fuzz::Require(map.heights.size() == static_cast<size_t>(map.width) * static_cast<size_t>(map.depth),
                  "the grid's sample count does not match its size");
    for (float h : map.heights)
        fuzz::Require(std::isfinite(h) && std::isfinite(h * 20.0f), "a height that is not finite in the world was accepted");
    return 0;
}
