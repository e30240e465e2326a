// Placing a course level's objects along the course. Each step reads what the
// steps before it placed, so the order in PlaceCourseObjects matters.
#pragma once

#include "course.h"
#include "height_field.h"
#include "level_records.h"
#include "level_rng.h"
#include "occupancy.h"

namespace designer {

struct Placement {
    const CourseRecipe& recipe;
    const Course& course;
    const HeightField& field;
    LevelRng rng;
    Occupancy taken;
    LevelFile& level;

    // The ground point at a distance across the course (negative: to -x).
    float XAt(float z, float across) const;
    float Ground(float x, float z) const { return field.HeightAt(x, z); }
    bool InsideIce(float x, float z, float margin) const;
    bool OnField(float x, float z, float margin) const;
    // A rider who took off from a kicker, a roller or a drop's edge up the
    // course may still be in the air at z, or have landed off the line and
    // not yet be back on it, for this many units more; 0 where every rider
    // has settled. No tree on the floor stands where it is more than 0, and
    // banner rows only where the features leave no settled ground.
    float LaunchReachLeft(float z) const;
    bool AfterLaunch(float z) const { return LaunchReachLeft(z) > 0; }
};

void PlaceIceLedges(Placement& p);
void PlaceIceSheets(Placement& p);
void PlacePathNodesAndStart(Placement& p);
void PlaceBanners(Placement& p);
// The finish gate across the course; after the banners, before anything placed by what is free.
void PlaceFinishGate(Placement& p);
void PlaceDangerSigns(Placement& p);
void PlaceFences(Placement& p);
void PlaceFloodlights(Placement& p);
void PlaceSnowMachines(Placement& p);
void PlaceEnemies(Placement& p);
void PlaceTrees(Placement& p);

// Clear distance kept between the racing line and anything a rider can hit.
constexpr float kRacingLineClearance = 90;
// The board cannot be steered in the air, and over rollers or off a kicker at
// top speed a rider flies up to two seconds: 720 units.
constexpr float kLongestFlight = 720;
// How far a rider who landed beside the line rides before it is back on it.
constexpr float kBackOnTheLine = 500;
// A good rider's average speed down a course, in units a second: the board's
// top speed is 12 units a frame at 30 frames a second, and a rider who keeps
// it most of the way averages a little under.
constexpr float kGoodRiderSpeed = 345;

}  // namespace designer
