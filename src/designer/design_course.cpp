// A playable course from its recipe: profile, terrain, objects, HUD map.
#include "designer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "course_placement.h"
#include "course_preview.h"
#include "course_terrain.h"
#include "hud_map.h"
#include "steady_math.h"

namespace designer {

// `across` is measured square to the centre line, but this steps along x at a fixed z, so it is
// stretched by the line's slant. With a drift of 0.75 the factor is sqrt(1 + 0.5625) = 1.25, and
// 100 across becomes 125 along x.
float Placement::XAt(float z, float across) const {
    float drift = course.CentreDrift(z);
    return course.CentreX(z) + across * std::sqrt(1 + drift * drift);
}

// Sees only the ice already in the level, so the answer depends on which placers have run. The
// bounds are strict: a point exactly `margin` outside a sheet counts as clear.
bool Placement::InsideIce(float x, float z, float margin) const {
    for (const IceRecord& i : level.ice)
        if (x > i.x1 - margin && x < i.x2 + margin && z > i.z1 - margin && z < i.z2 + margin) return true;
    return false;
}

// Strict on all four sides, so even with a margin of 0 a point on the field's outermost samples is
// off it.
bool Placement::OnField(float x, float z, float margin) const {
    return x > margin && x < field.SizeX() - margin && z > margin && z < field.SizeZ() - margin;
}

namespace {

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// "{kickers}", "{drops}" and "{guns}" in a recipe's description become the
// laid-out course's counts.
std::string FilledIn(std::string text, const Course& course, const LevelFile& level) {
    // Step-downs count as drops here: one drop and two step-downs read "3 drops".
    int kickers = 0, drops = 0;
    for (const Section& s : course.sections) {
        kickers += s.kind == SectionKind::kKicker;
        drops += s.kind == SectionKind::kDrop || s.kind == SectionKind::kStepDown;
    }
    // The guns are those standing in the level, so the enemies must be placed before the
    // description is filled in.
    const std::pair<const char*, std::string> fills[] = {
        {"{kickers}", Counted(kickers, "kicker", "kickers")},
        {"{drops}", Counted(drops, "drop", "drops")},
        {"{guns}", Counted(int(level.enemies.size()), "gun", "guns")},
    };
    // The search restarts from the front after each replacement, so a repeated token is filled
    // everywhere. A value must never contain its own token, or the loop would not end.
    for (const auto& [token, value] : fills)
        for (size_t at; (at = text.find(token)) != std::string::npos;) text.replace(at, std::string(token).size(), value);
    return text;
}

CourseInfo DescribeCourse(const CourseRecipe& recipe, const Course& course, const LevelFile& level) {
    CourseInfo info;
    info.name = recipe.title.empty() ? recipe.name : recipe.title;
    info.description = FilledIn(recipe.description, course, level);
    info.grade = recipe.grade;
    info.seed = recipe.seedText;
    const auto& n = level.pathNodes;
    // Stops at the first segment that starts at or past the finish. With no nodes or just one the
    // body never runs and the length stays 0.
    for (size_t k = 1; k < n.size() && n[k - 1].z < course.zFinish; ++k) {
        // For nodes at z 990 and 1010 and a finish at 1000, the step is scaled by 10 / 20, so half
        // of it counts.
        float step = Hypot(n[k].x - n[k - 1].x, n[k].z - n[k - 1].z);
        // The last step counts as far as the finish.
        if (n[k].z > course.zFinish) step *= (course.zFinish - n[k - 1].z) / (n[k].z - n[k - 1].z);
        info.length += step;
    }
    info.length = std::round(info.length);
    // Taken from the length already rounded, so the two stored figures agree.
    info.seconds = std::round(info.length / kGoodRiderSpeed);
    return info;
}

}  // namespace

// How much further along z a rider at z may still be flying, or getting back to the line, after a
// launch behind him; 0 when no launch reaches here. Stretches can overlap, so the longest
// remainder wins. If flight and return came to 600, a drop at 1000 would leave 400 at z 1200.
float Placement::LaunchReachLeft(float z) const {
    float left = 0;
    for (const Section& s : course.sections) {
        // Off rollers a rider may take off from the last one.
        float from, last;
        if (s.kind == SectionKind::kKicker || s.kind == SectionKind::kDrop || s.kind == SectionKind::kStepDown) {
            from = last = s.keyZ;
        } else if (s.kind == SectionKind::kRollers) {
            from = s.z0, last = s.z1;
        } else {
            continue;
        }
        float end = last + kLongestFlight + kBackOnTheLine;
        if (z >= from && z <= end) left = std::max(left, end - z);
    }
    return left;
}

GeneratedLevel DesignCourse(const CourseRecipe& recipe) {
    GeneratedLevel out;
    out.file = recipe.name + ".lvl";
    Course course = BuildCourse(recipe);
    // The terrain noise takes only the low 32 bits of the seed, while the placement generator
    // below takes all 64.
    out.field = BuildCourseTerrain(course, uint32_t(recipe.seed));

    LevelFile& l = out.level;
    l.mapName = recipe.name;
    l.lightLevel = recipe.lightLevel;
    l.skyType = recipe.skyType;
    l.snowfall = recipe.snowfall;

    // The placers share this one object and write into `l` through it. Each sees what earlier ones
    // put down, so reordering the calls can change the course a seed gives.
    Placement p{recipe, course, out.field, LevelRng(recipe.seed ^ 0xA5A5A5A5ull), {}, l};
    PlaceIceLedges(p);
    // The banners' rows come before the frozen sheets, which keep clear of
    // them, and both before the path nodes, which keep off the ice.
    PlaceBanners(p);
    PlaceFinishGate(p);
    PlaceIceSheets(p);
    PlacePathNodesAndStart(p);
    PlaceDangerSigns(p);
    PlaceFences(p);
    PlaceFloodlights(p);
    PlaceSnowMachines(p);
    PlaceEnemies(p);
    PlaceTrees(p);

    // Waits for the placers: it measures the path nodes and counts the enemies, and the HUD map
    // below draws the ice and banners.
    l.info = DescribeCourse(recipe, course, l);
    out.hasHudMap = true;
    out.hud = RenderHudMap(course, l);
    out.hasPreview = true;
    out.preview = RenderCoursePreview(course, out.field, l);
    return out;
}

}  // namespace designer
