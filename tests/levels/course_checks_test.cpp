// Every course, shipped or made from a seed, read back the way the game reads
// it, checked against how the game rides: where a fallen rider is put back, what the banks do, where the
// objects stand, what the HUD map shows.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/math3d.h"
#include "generated_data.h"
#include "state/numbers.h"

namespace {

using eng::kPi;

float FinishZ(const ReadLevel& l) {
    float z = -1;
    for (const ReadRecord& b : l.banners)
        if (b[4] == 3) z = std::max(z, b[2]);
    return z;
}

// The board samples the ground 10 units ahead and behind.
float BoardSlope(const ReadLevel& l, float x, float z, float dirX, float dirZ) {
    return l.Slope(x - 10 * dirX, z - 10 * dirZ, x + 10 * dirX, z + 10 * dirZ);
}

TEST(Courses, PathNodesLieOnRideableGroundEvery100To200Units) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        ASSERT_GE(l->pathNodes.size(), 50u);
        EXPECT_LT(std::hypot(l->pathNodes[0][0] - l->startX, l->pathNodes[0][1] - l->startZ), 1.0f)
            << "the first node is the start";
        for (size_t k = 0; k < l->pathNodes.size(); ++k) {
            float x = l->pathNodes[k][0], z = l->pathNodes[k][1];
            float a = ReturnAngle(l->pathNodes[k][2]);
            float along = BoardSlope(*l, x, z, std::cos(a), std::sin(a));
            float across = BoardSlope(*l, x, z, -std::sin(a), std::cos(a));
            EXPECT_LT(std::fabs(along), 50) << "node " << k + 1;
            EXPECT_LT(std::fabs(across), 50) << "node " << k + 1;
            for (const ReadRecord& i : l->ice)
                EXPECT_FALSE(x > i[0] && x < i[2] && z > i[1] && z < i[3]) << "node " << k + 1 << " is on ice";
            if (k + 1 < l->pathNodes.size()) {
                float gap = std::hypot(l->pathNodes[k + 1][0] - x, l->pathNodes[k + 1][1] - z);
                EXPECT_GE(gap, 100) << "after node " << k + 1;
                EXPECT_LE(gap, 200) << "after node " << k + 1;
            }
        }
    }
}

TEST(Courses, ARiderReturnedToANodeFacesDownTheCourse) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        float finish = FinishZ(*l);
        ASSERT_GT(finish, 0) << "a finish banner";
        const auto& n = l->pathNodes;
        for (size_t k = 0; k + 3 < n.size(); ++k) {
            // Returning twice to a node must not turn the rider round either.
            float h = n[k][2];
            float a = ReturnAngle(h);
            EXPECT_NEAR(ReturnAngle(kRoundedPi / 2 - a), a, 1e-4) << "node " << k + 1 << " changes on a second return";
            float toNext = std::atan2(n[k + 1][1] - n[k][1], n[k + 1][0] - n[k][0]);
            EXPECT_LT(std::fabs(std::remainder(a - toNext, 2 * kPi)), 0.35f) << "node " << k + 1;
            if (n[k + 3][1] < finish) {
                EXPECT_LT(l->Ground(n[k + 3][0], n[k + 3][1]), l->Ground(n[k][0], n[k][1]))
                    << "the course climbs after node " << k + 1;
            }
        }
        float startDir = std::atan2(n[1][1] - n[0][1], n[1][0] - n[0][0]);
        EXPECT_LT(std::fabs(std::remainder(l->startHeading - startDir, 2 * kPi)), 0.2f) << "start heading";
    }
}

TEST(Courses, FallOnAverageBetween5And15Degrees) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        float finish = FinishZ(*l), run = 0;
        size_t last = 0;
        for (size_t k = 1; k < l->pathNodes.size() && l->pathNodes[k][1] <= finish; ++k, last = k - 1)
            run += std::hypot(l->pathNodes[k][0] - l->pathNodes[k - 1][0], l->pathNodes[k][1] - l->pathNodes[k - 1][1]);
        float drop = l->Ground(l->startX, l->startZ) - l->Ground(l->pathNodes[last][0], l->pathNodes[last][1]);
        float grade = std::atan(drop / run) * 180 / kPi;
        EXPECT_GE(grade, 5);
        EXPECT_LE(grade, 15);
    }
}

TEST(Courses, BanksRiseSteeperThan50DegreesOnBothSides) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        for (size_t k = 0; k < l->pathNodes.size(); ++k) {
            float x = l->pathNodes[k][0], z = l->pathNodes[k][1];
            float a = ReturnAngle(l->pathNodes[k][2]);
            for (int side : {-1, 1}) {
                float ox = -std::sin(a) * side, oz = std::cos(a) * side;
                float bank = -1;
                for (float d = 0; d < 900 && bank < 0; d += 3)
                    if (BoardSlope(*l, x + ox * d, z + oz * d, ox, oz) > 50) bank = d;
                EXPECT_GT(bank, 100) << "node " << k + 1 << " side " << side << ": bank too close";
                EXPECT_GT(bank, 0) << "node " << k + 1 << " side " << side << ": no bank";
            }
        }
    }
}

// A rider crossing the course at a slant meets a bank with only part of the
// board's 20-unit span across it: the bank must still measure steeper than 50
// degrees along the board while the rider is below its top, or it rides over
// onto the mountainside without being returned.
namespace {

// Distance straight out from a floor point to where the board first measures
// the ground rising steeper than 50 degrees; -1 when it never does.
float WallOut(const ReadLevel& l, float x, float z, float ox, float oz) {
    for (float d = 0; d < 900; d += 1)
        if (BoardSlope(l, x + ox * d, z + oz * d, ox, oz) > 50) return d;
    return -1;
}

}  // namespace

TEST(Courses, BanksReturnARiderMeetingThemAtAnyAngleFrom15Degrees) {
    const float angles[] = {15, 20, 26, 35, 45, 60, 75, 90};
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        for (size_t k = 2; k + 3 < l->pathNodes.size(); k += 2) {
            float x = l->pathNodes[k][0], z = l->pathNodes[k][1];
            float a = std::atan2(l->pathNodes[k + 1][1] - z, l->pathNodes[k + 1][0] - x);
            float fx = std::cos(a), fz = std::sin(a);
            for (int side : {-1, 1}) {
                float ox = -fz * side, oz = fx * side;
                float wall = WallOut(*l, x, z, ox, oz);
                ASSERT_GT(wall, 0) << "node " << k + 1 << " side " << side << ": no bank";
                float wx = x + ox * wall, wz = z + oz * wall;
                // The top: where the board laid straight across stops climbing steeply.
                float top = 0;
                while (top < 300 && BoardSlope(*l, wx + ox * top, wz + oz * top, ox, oz) > 30) top += 1;
                float topHeight = l->Ground(wx + ox * top, wz + oz * top);
                for (float deg : angles)
                    for (int way : {-1, 1}) {
                        float t = deg * kPi / 180;
                        float dx = fx * way * std::cos(t) + ox * std::sin(t);
                        float dz = fz * way * std::cos(t) + oz * std::sin(t);
                        // From 20 out on the floor, so the rider meets the wall beside the node.
                        float back = 20 / std::sin(t);
                        float sx = wx - dx * back, sz = wz - dz * back;
                        // Ridden straight on until the board reads the bank as too steep
                        // or the rider stands as high as its top.
                        bool caught = false, over = false;
                        for (float s = 0; s < 2 * back + 200 && !caught && !over; s += 1) {
                            float px = sx + dx * s, pz = sz + dz * s;
                            caught = BoardSlope(*l, px, pz, dx, dz) > 50;
                            over = !caught && l->Ground(px, pz) > topHeight - 20;
                        }
                        EXPECT_FALSE(over) << "node " << k + 1 << " side " << side << ", " << deg << " degrees "
                                           << (way > 0 ? "down" : "up") << " the course: rode over a bank rising "
                                           << topHeight - l->Ground(wx, wz);
                    }
            }
        }
    }
}

struct Post {
    float x, z, r;
    const char* what;
};

// Everything a rider can run into, as ground points with the distance within
// which the game counts a hit.
std::vector<Post> Obstacles(const ReadLevel& l) {
    std::vector<Post> out;
    for (const ReadRecord& t : l.trees) out.push_back({t[0], t[2], 18, "tree"});
    for (const ReadRecord& f : l.floodlights) out.push_back({f[0], f[2], 8, "floodlight"});
    for (const ReadRecord& s : l.dangerSigns) out.push_back({s[0], s[2], 8, "danger sign"});
    for (const ReadRecord& s : l.snowMachines) out.push_back({s[0], s[2], 25, "snow machine"});
    for (const ReadRecord& e : l.enemies) out.push_back({e[0], e[2], 15, "enemy"});
    for (const ReadRecord& b : l.banners) {
        float a = b[3] * kPi / 180;
        out.push_back({b[0] + std::cos(-a) * 45, b[2] + std::sin(-a) * 45, 6, "banner post"});
        out.push_back({b[0] - std::cos(-a) * 45, b[2] - std::sin(-a) * 45, 6, "banner post"});
    }
    for (const ReadRecord& f : l.finish) {
        // Posts half the width either side, across the heading.
        float half = f[4] / 2;
        out.push_back({f[0] - half * std::sin(f[3]), f[2] + half * std::cos(f[3]), 6, "finish post"});
        out.push_back({f[0] + half * std::sin(f[3]), f[2] - half * std::cos(f[3]), 6, "finish post"});
    }
    return out;
}

TEST(Courses, NothingStandsOnTheRacingLine) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        for (const Post& p : Obstacles(*l))
            EXPECT_GT(DistanceToRacingLine(*l, p.x, p.z), p.r + 20) << p.what << " at " << p.x << ", " << p.z;
        for (const ReadRecord& f : l->fences)
            for (float t = 0; t <= 1; t += 0.125f)
                EXPECT_GT(DistanceToRacingLine(*l, f[0] + (f[3] - f[0]) * t, f[2] + (f[5] - f[2]) * t), 60)
                    << "fence from " << f[0] << ", " << f[2];
    }
}

TEST(Courses, ObjectsStandOnTheGroundOrTheirPlatform) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        auto onGround = [&](float x, float y, float z) { return std::fabs(y - l->Ground(x, z)) < 0.05f; };
        for (const ReadRecord& t : l->trees) EXPECT_TRUE(onGround(t[0], t[1], t[2])) << "tree at " << t[0] << ", " << t[2];
        for (const ReadRecord& f : l->floodlights) EXPECT_TRUE(onGround(f[0], f[1], f[2])) << "floodlight";
        for (const ReadRecord& s : l->snowMachines) EXPECT_TRUE(onGround(s[0], s[1], s[2])) << "snow machine";
        for (const ReadRecord& s : l->dangerSigns) EXPECT_TRUE(onGround(s[0], s[1], s[2])) << "danger sign";
        for (const ReadRecord& f : l->fences) {
            EXPECT_TRUE(onGround(f[0], f[1], f[2])) << "fence end";
            EXPECT_TRUE(onGround(f[3], f[4], f[5])) << "fence end";
        }
        for (const ReadRecord& b : l->banners) {
            // Both posts reach the snow: the banner stands at the lower of them.
            float a = b[3] * kPi / 180;
            float g1 = l->Ground(b[0] + std::cos(-a) * 45, b[2] + std::sin(-a) * 45);
            float g2 = l->Ground(b[0] - std::cos(-a) * 45, b[2] - std::sin(-a) * 45);
            EXPECT_LE(b[1], std::min(g1, g2) + 0.05f) << "banner at " << b[0] << ", " << b[2];
            EXPECT_GT(b[1], std::max(g1, g2) - 15) << "banner at " << b[0] << ", " << b[2];
        }
        for (const ReadRecord& i : l->ice) {
            EXPECT_LT(i[0], i[2]);
            EXPECT_LT(i[1], i[3]);
            EXPECT_GT(i[4], l->Ground((i[0] + i[2]) / 2, i[1] + 1)) << "ice top below the snow";
        }
        for (const ReadRecord& e : l->enemies) {
            // The game stores y - 3; a standing enemy ends 2 above the snow, one on ice 3 above the ice.
            float stand = l->Ground(e[0], e[2]) + 2;
            for (const ReadRecord& i : l->ice)
                if (e[0] > i[0] && e[0] < i[2] && e[2] > i[1] && e[2] < i[3] && l->Ground(e[0], e[2]) < i[4])
                    stand = i[4] + 3;
            EXPECT_NEAR(e[1] - 3, stand, 0.05f) << "enemy at " << e[0] << ", " << e[2];
        }
    }
}

TEST(Courses, NoObjectStandsInsideAnother) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        std::vector<Post> posts = Obstacles(*l);
        for (size_t a = 0; a < posts.size(); ++a) {
            for (size_t b = a + 1; b < posts.size(); ++b) {
                bool sharedPost = std::string(posts[a].what) == "banner post" && posts[a].what == posts[b].what;
                float d = std::hypot(posts[a].x - posts[b].x, posts[a].z - posts[b].z);
                if (!sharedPost) {
                    EXPECT_GT(d, 20) << posts[a].what << " and " << posts[b].what << " at " << posts[a].x << ", "
                                     << posts[a].z;
                }
            }
            for (const ReadRecord& i : l->ice)
                if (std::string(posts[a].what) == "tree") {
                    EXPECT_FALSE(posts[a].x > i[0] && posts[a].x < i[2] && posts[a].z > i[1] && posts[a].z < i[3])
                        << "tree in ice";
                }
        }
    }
}

TEST(Courses, EnemiesStandBesideTheCourseAndWakeAFewAtATime) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        EXPECT_GE(l->enemies.size(), 15u);
        EXPECT_LE(l->enemies.size(), 50u);
        std::set<int> weapons;
        int onIce = 0;
        for (const ReadRecord& e : l->enemies) {
            weapons.insert(int(e[5]));
            float d = DistanceToRacingLine(*l, e[0], e[2]);
            EXPECT_GE(d, 200) << "enemy at " << e[0] << ", " << e[2];
            EXPECT_LE(d, 900) << "enemy at " << e[0] << ", " << e[2];
            for (const ReadRecord& i : l->ice) onIce += e[0] > i[0] && e[0] < i[2] && e[2] > i[1] && e[2] < i[3];
        }
        EXPECT_EQ(weapons, (std::set<int>{0, 1}));
        EXPECT_GT(onIce, 0) << "some enemies stand on ice platforms";
        for (const ReadRecord& n : l->pathNodes) {
            int awake = 0;
            for (const ReadRecord& e : l->enemies) awake += std::hypot(e[0] - n[0], e[2] - n[1]) < 1100;
            EXPECT_LE(awake, 7) << "at node " << n[0] << ", " << n[1];
        }
    }
}

TEST(Courses, KickersThrowATopSpeedRiderIntoOneToTwoSecondsOfAir) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        const std::vector<LinePoint> line = RacingLine(*l);
        const std::vector<Kicker> kickers = Kickers(*l, line);
        for (const Kicker& k : kickers) {
            EXPECT_LE(k.steepest, 30) << "kicker lip at z " << line[k.lip].z;
            // Ride up the ramp at top speed (12 units a frame) the way the board
            // does: held on the snow, lifted by a rising slope, then free.
            float y = l->Ground(line[k.foot].x, line[k.foot].z) + 2, v = -5;
            int frames = 0;
            bool flying = false;
            for (size_t p = k.foot; p + 6 < line.size() && frames < 200;) {
                const LinePoint& back = line[p > 5 ? p - 5 : 0];
                float slope = l->Slope(back.x, back.z, line[p + 5].x, line[p + 5].z);
                p += 6;
                float g = l->Ground(line[p].x, line[p].z);
                v -= 0.2f;
                y += v;
                bool ground = y <= g + 2;
                if (ground) y = g + 2;
                if (ground && slope > 0) v = slope * 0.2f * 0.4f;
                if (!ground) flying = true, ++frames;
                if (ground && flying) break;
            }
            EXPECT_GE(frames, 25) << "kicker lip at z " << line[k.lip].z;
            EXPECT_LE(frames, 66) << "kicker lip at z " << line[k.lip].z;
        }
        EXPECT_GE(kickers.size(), 3u);
    }
}

TEST(Courses, HudMapShowsTheCourseWhereTheMapFormulaPutsTheRider) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        HudPicture pic = ReadHudPicture(*l);
        ASSERT_EQ(pic.width, 32);
        ASSERT_EQ(pic.height, 256);
        for (const ReadRecord& n : l->pathNodes) {
            int px = int(n[0] * 0.0072f), py = int(n[1] * 0.007f);
            EXPECT_EQ(pic.At(px, py)[3], 255) << "no course under node " << n[0] << ", " << n[1];
        }
        for (int py = 0; py < pic.height; ++py)
            for (int px = 0; px < pic.width; ++px) {
                const unsigned char* p = pic.At(px, py);
                float cx = (px + 0.5f) / 0.0072f, cz = (py + 0.5f) / 0.007f;
                if (p[3] == 0) {
                    EXPECT_EQ(p[0] + p[1] + p[2], 0) << "transparent pixels are black";
                    continue;
                }
                EXPECT_GT(std::min({p[0], p[1], p[2]}), 100) << "drawn pixels are light";
                // A drawn pixel holds some of the course floor: ground about
                // as high as the racing line nearby, not the banks' shelves.
                float nearest = 1e9f, lineHeight = 0;
                for (const ReadRecord& n : l->pathNodes) {
                    float d = std::hypot(n[0] - cx, n[1] - cz);
                    if (d < nearest) nearest = d, lineHeight = l->Ground(n[0], n[1]);
                }
                bool floor = false;
                for (float sz = 0.1f; sz < 1 && !floor; sz += 0.2f)
                    for (float sx = 0.1f; sx < 1 && !floor; sx += 0.2f) {
                        float x = (px + sx) / 0.0072f, z = (py + sz) / 0.007f;
                        floor = std::fabs(l->Ground(x, z) - lineHeight) < 100;
                    }
                EXPECT_TRUE(floor) << "map pixel " << px << ", " << py << " is not over the course";
                EXPECT_LT(nearest, 600) << "map pixel " << px << ", " << py << " far from the course";
            }
    }
}

TEST(Courses, AFinishGateSpansTheCourseNearTheBottomBeforeTheRunOut) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        ASSERT_EQ(l->finish.size(), 1u);
        const ReadRecord& gate = l->finish[0];
        // Past the row of finish banners (its middle, straight over the line),
        // short of the run-out 100 beyond them.
        float rowZ = 0;
        int row = 0;
        for (const ReadRecord& b : l->banners)
            if (b[4] == 3) rowZ += b[2], ++row;
        ASSERT_GT(row, 0);
        rowZ /= float(row);
        EXPECT_GT(gate[2], rowZ + 20);
        EXPECT_LT(gate[2], rowZ + 100);
        // Crossed going down the course: the heading points at the next path node.
        size_t next = 0;
        while (next < l->pathNodes.size() && l->pathNodes[next][1] <= gate[2]) ++next;
        ASSERT_LT(next, l->pathNodes.size());
        float toNode = std::atan2(l->pathNodes[next][1] - gate[2], l->pathNodes[next][0] - gate[0]);
        EXPECT_LT(std::fabs(std::remainder(gate[3] - toNode, 2 * kPi)), 0.3f);
        // The racing line passes between the posts, with room to spare.
        EXPECT_LT(DistanceToRacingLine(*l, gate[0], gate[2]), 60);
        // Each post 200 or more from the gate's centre, far outside the 90
        // that anything a rider can hit keeps from the line.
        EXPECT_GT(gate[4] / 2, 200);
        // The banner hangs over the snow at the gate's centre.
        EXPECT_LE(gate[1], l->Ground(gate[0], gate[2]) + 0.05f);
    }
}

TEST(Courses, BannersOfARowHangApartSoTheirClothsNeverMeet) {
    for (const ReadLevel* l : AllCourses()) {
        SCOPED_TRACE(l->file);
        for (size_t a = 0; a < l->banners.size(); ++a)
            for (size_t b = a + 1; b < l->banners.size(); ++b) {
                const ReadRecord &p = l->banners[a], &q = l->banners[b];
                // A cloth waves about 45 either side of its banner's centre.
                EXPECT_GT(std::hypot(p[0] - q[0], p[2] - q[2]), 110) << "banners at " << p[0] << ", " << p[2];
            }
    }
}

}  // namespace
