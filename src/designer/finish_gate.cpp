// The finish gate: a FINISH banner on two posts across the course, where the
// run clock stops. Every course gets one, just past the finish banner row and
// before the run-out, its posts near the course's edges so a rider anywhere
// near the line passes between them.
#include <algorithm>
#include <cmath>

#include "course_placement.h"
#include "pi.h"
#include "steady_math.h"

namespace designer {
namespace {

// How far past the finish banner row the gate stands: clear of the banners'
// posts, short of the run-out 100 further on.
constexpr float kPastFinishBanners = 50;
// The posts stand this far inside the course's edges, inside the edge fences.
constexpr float kPostsInsideEdge = 30;

}  // namespace

void PlaceFinishGate(Placement& p) {
    const Course& c = p.course;
    const float z = c.zFinish + kPastFinishBanners;
    const float cx = c.CentreX(z);
    // The game's heading of travel: pi/2 less the line's drift toward +x.
    const float heading = kPi / 2 - Atan(c.CentreDrift(z));
    const float half = c.HalfWidth(z) - kPostsInsideEdge;
    const float acrossX = -Sin(heading), acrossZ = Cos(heading);
    float y = p.Ground(cx, z);
    for (int side : {-1, 1}) {
        float px = cx + side * half * acrossX, pz = z + side * half * acrossZ;
        y = std::min(y, p.Ground(px, pz));
        p.taken.Take(px, pz, 10);
    }
    p.level.finish.push_back({cx, y, z, heading, 2 * half});
}

}  // namespace designer
