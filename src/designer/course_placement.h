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
};

void PlaceIceLedges(Placement& p);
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

}  // namespace designer
