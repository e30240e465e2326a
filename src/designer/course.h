// The course: its centre line, width and height profile along z, and the
// sections it is made of, from which the terrain and every object follow.
#pragma once

#include <vector>

#include "course_recipe.h"

namespace designer {

constexpr float kBankHeight = 170;  // rim above the course floor, unless the recipe says otherwise

enum class SectionKind { kStart, kCruise, kRollers, kKicker, kStepDown, kDrop, kFlat, kRunOut };

struct Section {
    SectionKind kind;
    float z0, z1;        // extent along z
    float keyZ = 0;      // kicker lip, edge of a step-down or drop
    float depth = 0;     // height of a drop's face
    bool iceLedge = false;
};

// Profiles are sampled every unit of z.
class Course {
public:
    float zStart = 0, zFinish = 0, zRunOutEnd = 0, zFieldEnd = 0;
    float bowlDepth = 15, bankHeight = kBankHeight;
    std::vector<Section> sections;

    // Height of the course floor across its whole width, and on the racing
    // line, where kickers stand on top of it.
    float Base(float z) const { return Sample(base_, z); }
    float Line(float z) const { return Sample(line_, z); }
    // The base smoothed over a few hundred units: the banks' rims follow it.
    float Rim(float z) const { return Sample(rim_, z); }
    float CentreX(float z) const { return Sample(centre_, z); }
    float HalfWidth(float z) const { return Sample(halfWidth_, z); }
    // dx/dz of the centre line.
    float CentreDrift(float z) const { return (CentreX(z + 4) - CentreX(z - 4)) / 8; }
    // Signed distance from the centre line measured across the course.
    float Across(float x, float z) const;
    // How much of a line feature (a kicker) stands at a distance across the course.
    static float LineMask(float across);
    // The section that holds z (the last one past the end).
    const Section& SectionAt(float z) const;

    std::vector<float> base_, line_, rim_, centre_, halfWidth_;

private:
    static float Sample(const std::vector<float>& v, float z);
};

Course BuildCourse(const CourseRecipe& recipe);

constexpr float kLineFeatureHalfWidth = 70;  // flat top of a kicker across the course
constexpr float kLineFeatureFade = 50;       // its sides

}  // namespace designer
