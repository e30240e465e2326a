// The main menu's backdrop: the rider sits on a snowy ledge above a valley
// while the camera circles it; a snow machine blows across the ledge, and
// trees, ice and banners stand all around in view.
#include <algorithm>
#include <cmath>

#include "designer/level_rng.h"
#include "designer/pi.h"
#include "levels.h"

namespace forge::levels {
namespace {

constexpr int kMenuField = 128;
constexpr float kSeatX = 1150, kSeatZ = 1000;
constexpr float kLedgeHeight = 420, kValleyHeight = 150;
constexpr uint32_t kMenuSeed = 77;

// The ledge runs along x; in front of the seat (+z) it breaks off into the valley.
float MenuHeight(float x, float z) {
    float ahead = z - kSeatZ;
    float wobble = 35 * Fbm2(x / 500, 3.7f, kMenuSeed, 3);  // the cliff edge is not straight
    float edge = 55 + wobble;
    float ledge = kLedgeHeight + std::max(0.0f, -ahead - 90) * 0.32f +
                  60 * std::max(0.0f, Fbm2(x / 400, z / 400, kMenuSeed + 1, 3)) * SmoothStep01((-ahead - 90) / 300);
    float valley = kValleyHeight + 120 * (0.5f + 0.5f * Fbm2(x / 600, z / 600, kMenuSeed + 2, 4)) *
                                       SmoothStep01((ahead - 500) / 900);
    // A smooth but steep fall from the ledge to the valley floor.
    float t = SmoothStep01((ahead - edge) / 190);
    float h = Lerp(ledge, valley, t);
    // Around the seat itself the snow is level, so the rider sits flat.
    float seat = std::hypot(x - kSeatX, z - kSeatZ);
    return Lerp(kLedgeHeight, h, SmoothStep01((seat - 30) / 60));
}

}  // namespace

GeneratedLevel BuildMenuLevel() {
    GeneratedLevel out;
    out.file = "MainMenu/MainMenu.lvl";
    out.field = HeightField(kMenuField, kMenuField);
    for (int j = 0; j < kMenuField; ++j)
        for (int i = 0; i < kMenuField; ++i) out.field.at(i, j) = MenuHeight(i * kCellSize, j * kCellSize);
    const HeightField& f = out.field;
    auto ground = [&](float x, float z) { return f.HeightAt(x, z); };

    LevelFile& l = out.level;
    l.mapName = "menuledge";
    l.lightLevel = 1.0f;
    l.skyType = 1;
    l.snowfall = false;
    l.startX = kSeatX;
    l.startZ = kSeatZ;
    l.startY = ground(kSeatX, kSeatZ) + 2;
    l.startHeading = kPi / 2;  // looking out over the valley
    l.pathNodes.push_back({kSeatX, kSeatZ, 0});

    // The plume drifts along +x (facing 90) right past the seat.
    float mx = kSeatX - 85, mz = kSeatZ + 15;
    l.snowMachines.push_back({mx, ground(mx, mz), mz, 90});

    // Ice: a sheet on the ledge beside the rider and a frozen pond in the valley.
    l.ice.push_back({kSeatX + 60, kSeatZ - 70, kSeatX + 150, kSeatZ + 20, ground(kSeatX + 105, kSeatZ - 25) + 8});
    float px = kSeatX - 150, pz = kSeatZ + 520;
    l.ice.push_back({px - 160, pz - 110, px + 160, pz + 110, ground(px, pz) + 4});

    // Banners behind the seat, as at a course's start, and a gate down in the valley.
    for (int k = -1; k <= 1; ++k) {
        float bx = kSeatX + 90 * k, bz = kSeatZ - 150;
        float y = std::min({ground(bx, bz), ground(bx - 45, bz), ground(bx + 45, bz)});
        l.banners.push_back({bx, y, bz, 0, k + 2});
    }
    for (int k = 0; k < 2; ++k) {
        float bx = kSeatX + 250 + 90 * k, bz = kSeatZ + 420;
        float y = std::min({ground(bx, bz), ground(bx - 45, bz), ground(bx + 45, bz)});
        l.banners.push_back({bx, y, bz, 0, kFinishBanner});
    }

    // A low fence along the cliff edge and a floodlight pair at the ledge's end.
    for (float x = kSeatX - 380; x < kSeatX + 300; x += 90) {
        if (std::fabs(x + 45 - kSeatX) < 110) continue;  // leave the view from the seat open
        float z = kSeatZ + 40;
        l.fences.push_back({x, ground(x, z), z, x + 90, ground(x + 90, z), z, 2, kLowOrangeFence});
    }
    for (float x : {kSeatX - 260, kSeatX + 240}) {
        float z = kSeatZ - 40;
        l.floodlights.push_back({x, ground(x, z), z, std::atan2(kSeatZ - z, kSeatX - x)});
    }
    l.dangerSigns.push_back({kSeatX + 190, ground(kSeatX + 190, kSeatZ + 30), kSeatZ + 30});

    // Trees: all kinds, on the slope behind and in the valley, never near the seat.
    LevelRng rng(kMenuSeed);
    auto clearOfScene = [&](float x, float z) {
        if (std::hypot(x - kSeatX, z - kSeatZ) < 260) return false;
        for (const IceRecord& i : l.ice)
            if (x > i.x1 - 30 && x < i.x2 + 30 && z > i.z1 - 30 && z < i.z2 + 30) return false;
        for (const BannerRecord& b : l.banners)
            if (std::hypot(x - b.x, z - b.z) < 160) return false;
        for (const TreeRecord& t : l.trees)
            if (std::hypot(x - t.x, z - t.z) < 45) return false;
        return true;
    };
    const int kinds[] = {kPine3D, kPine3D, kFlatPine, kSmallFlatPine, kBareTree, kBigBareTree, kPine3D, kFlatPine};
    for (int attempt = 0; attempt < 6000 && l.trees.size() < 240; ++attempt) {
        float x = rng.Range(60, f.SizeX() - 60), z = rng.Range(60, f.SizeZ() - 60);
        // Denser nearer the seat, so the orbiting camera always sees trees.
        if (rng.Uniform() > 1.2f - std::hypot(x - kSeatX, z - kSeatZ) / 1400) continue;
        if (!clearOfScene(x, z)) continue;
        l.trees.push_back({x, ground(x, z), z, kinds[l.trees.size() % 8]});
    }
    return out;
}

}  // namespace forge::levels
