// A playable course from its recipe: profile, terrain, objects, HUD map.
#include "designer.h"

#include <cmath>

#include "course_placement.h"
#include "course_terrain.h"
#include "hud_map.h"

namespace designer {

float Placement::XAt(float z, float across) const {
    float drift = course.CentreDrift(z);
    return course.CentreX(z) + across * std::sqrt(1 + drift * drift);
}

bool Placement::InsideIce(float x, float z, float margin) const {
    for (const IceRecord& i : level.ice)
        if (x > i.x1 - margin && x < i.x2 + margin && z > i.z1 - margin && z < i.z2 + margin) return true;
    return false;
}

bool Placement::OnField(float x, float z, float margin) const {
    return x > margin && x < field.SizeX() - margin && z > margin && z < field.SizeZ() - margin;
}

GeneratedLevel DesignCourse(const CourseRecipe& recipe) {
    GeneratedLevel out;
    out.file = recipe.name + ".lvl";
    Course course = BuildCourse(recipe);
    out.field = BuildCourseTerrain(course, uint32_t(recipe.seed));

    LevelFile& l = out.level;
    l.mapName = recipe.name;
    l.lightLevel = recipe.lightLevel;
    l.skyType = recipe.skyType;
    l.snowfall = recipe.snowfall;

    Placement p{recipe, course, out.field, LevelRng(recipe.seed ^ 0xA5A5A5A5ull), {}, l};
    PlaceIceLedges(p);
    PlacePathNodesAndStart(p);
    PlaceBanners(p);
    PlaceFinishGate(p);
    PlaceDangerSigns(p);
    PlaceFences(p);
    PlaceFloodlights(p);
    PlaceSnowMachines(p);
    PlaceEnemies(p);
    PlaceTrees(p);

    out.hasHudMap = true;
    out.hud = RenderHudMap(course, l);
    return out;
}

}  // namespace designer
