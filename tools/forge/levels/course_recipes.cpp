// The playable courses. Each is a distinct ride: a sunny cruiser, a
// floodlit night run, a fog run, a snowstorm, and a long expert line.
#include "levels.h"

namespace forge::levels {

std::vector<CourseRecipe> CourseRecipes() {
    std::vector<CourseRecipe> all;

    CourseRecipe day;
    day.name = "bluebird";
    day.seed = 101;
    day.lightLevel = 1.0f;
    day.skyType = 1;
    day.length = 22000;
    day.gradeDegrees = 10;
    day.minHalfWidth = 220, day.maxHalfWidth = 380;
    day.kickers = 5, day.rollerSets = 3, day.stepDowns = 2, day.drops = 1, day.flats = 2, day.iceLedges = 1;
    day.enemies = 18, day.enemyPerches = 4, day.snowMachines = 10;
    all.push_back(day);

    CourseRecipe night;
    night.name = "nightshift";
    night.seed = 202;
    night.lightLevel = 0.4f;
    night.skyType = 2;
    night.length = 20000;
    night.gradeDegrees = 9;
    night.minHalfWidth = 200, night.maxHalfWidth = 330;
    night.kickers = 4, night.rollerSets = 2, night.stepDowns = 2, night.drops = 1, night.flats = 2;
    night.enemies = 20, night.enemyPerches = 3, night.snowMachines = 8;
    night.floodlights = true;
    night.outsideTrees = 520;
    all.push_back(night);

    CourseRecipe snow;
    snow.name = "snowdrift";
    snow.seed = 303;
    snow.lightLevel = 0.85f;
    snow.skyType = 1;
    snow.snowfall = true;
    snow.length = 24000;
    snow.gradeDegrees = 11;
    snow.minHalfWidth = 180, snow.maxHalfWidth = 340;
    snow.kickers = 5, snow.rollerSets = 4, snow.stepDowns = 3, snow.drops = 1, snow.flats = 1;
    snow.enemies = 24, snow.enemyPerches = 5, snow.snowMachines = 6;
    all.push_back(snow);

    CourseRecipe fog;
    fog.name = "whiteout";
    fog.seed = 404;
    fog.lightLevel = 0.8f;
    fog.skyType = 0;
    fog.length = 21000;
    fog.gradeDegrees = 8;
    fog.minHalfWidth = 230, fog.maxHalfWidth = 400;
    fog.meander = 500;
    fog.kickers = 3, fog.rollerSets = 4, fog.stepDowns = 2, fog.drops = 1, fog.flats = 3, fog.iceLedges = 1;
    fog.enemies = 16, fog.enemyPerches = 3, fog.snowMachines = 8;
    all.push_back(fog);

    CourseRecipe expert;
    expert.name = "widowmaker";
    expert.seed = 505;
    expert.lightLevel = 0.95f;
    expert.skyType = 1;
    expert.length = 33500;
    expert.gradeDegrees = 12.5f;
    expert.minHalfWidth = 160, expert.maxHalfWidth = 300;
    expert.meander = 900;
    expert.kickers = 9, expert.kickerScale = 1.35f;
    expert.rollerSets = 4, expert.stepDowns = 4, expert.drops = 3, expert.flats = 1, expert.iceLedges = 2;
    expert.enemies = 45, expert.uziShare = 0.55f, expert.enemyPerches = 10, expert.snowMachines = 12;
    expert.outsideTrees = 620, expert.insideTrees = 110;
    all.push_back(expert);

    return all;
}

}  // namespace forge::levels
