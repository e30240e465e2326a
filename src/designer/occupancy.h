// Ground spots already taken, so that no object stands inside another.
#pragma once

#include <cmath>
#include <unordered_map>
#include <vector>

#include "steady_math.h"

namespace designer {

// Spots are hashed by the cell their centre falls in, and Key keeps cells apart while z cell
// numbers stay within half a million either side of zero.
class Occupancy {
public:
    bool Free(float x, float z, float radius) const {
        int cx = Cell(x), cz = Cell(z);
        // Two circles can overlap only if their centres are under 160 apart, so this cell and its
        // eight neighbours suffice. Circles that just touch count as free.
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                auto it = cells_.find(Key(cx + dx, cz + dz));
                if (it == cells_.end()) continue;
                for (const Spot& s : it->second)
                    if (Hypot(s.x - x, s.z - z) < s.r + radius) return false;
            }
        return true;
    }
    void Take(float x, float z, float radius) { cells_[Key(Cell(x), Cell(z))].push_back({x, z, radius}); }

private:
    struct Spot { float x, z, r; };
    static constexpr float kCell = 160;  // larger than any two radii together
    static int Cell(float v) { return int(std::floor(v / kCell)); }
    static long long Key(int x, int z) { return (long long)(x) * 1000003LL + z; }
    std::unordered_map<long long, std::vector<Spot>> cells_;
};

}  // namespace designer
