// The shipped courses, from a gentle first run to the expert line, each a
// ride of its own: light (day, dusk, floodlit night, fog, falling snow),
// length, and what the mountain does (a canyon, open bowls, a forest, a
// line of kickers, ice, a gauntlet of guns).
#include "levels.h"

namespace forge::levels {

// Fills one local recipe per course; a field not set here keeps its CourseRecipe default. The
// push_back order is the order of the returned list. Descriptions quote counts such as kickers and
// guns as plain text, so a changed number has to be changed in the sentence too. The seeds are all
// different.
std::vector<CourseRecipe> CourseRecipes() {
    std::vector<CourseRecipe> all;

    // The shortest course, with the fewest enemies and the lowest uziShare set here. Drops and
    // iceLedges are written out as zero rather than left to the defaults. grade and gradeDegrees
    // are separate values, 1 and 8 in this case.
    CourseRecipe first;
    first.name = "basecamp";
    first.title = "Base Camp";
    first.description = "A short, wide first run in the sun: three small kickers, one step and a few slow guards.";
    first.grade = 1;
    first.seed = 606;
    first.lightLevel = 1.0f;
    first.skyType = 1;
    first.length = 14000;
    first.gradeDegrees = 8;
    // Half widths count from the middle line to one edge, so the floor is 520 to 800 units across.
    first.minHalfWidth = 260, first.maxHalfWidth = 400;
    first.meander = 450;
    first.kickers = 3, first.rollerSets = 2, first.stepDowns = 1, first.drops = 0, first.flats = 2, first.iceLedges = 0;
    first.enemies = 15, first.uziShare = 0.2f, first.enemyPerches = 2, first.snowMachines = 8;
    first.outsideTrees = 480, first.insideTrees = 50;
    all.push_back(first);

    // iceLedges matches drops, one each, as the text promises; no recipe that sets iceLedges asks
    // for more of them than of drops. Meander, uziShare and the tree counts stay at their
    // defaults.
    CourseRecipe day;
    day.name = "bluebird";
    day.title = "Bluebird";
    day.description = "A sunny cruiser with wide turns, five kickers and a sheet of ice out over the drop.";
    day.grade = 2;
    day.seed = 101;
    day.lightLevel = 1.0f;
    day.skyType = 1;
    day.length = 22000;
    day.gradeDegrees = 10;
    day.minHalfWidth = 220, day.maxHalfWidth = 380;
    day.kickers = 5, day.rollerSets = 3, day.stepDowns = 2, day.drops = 1, day.flats = 2, day.iceLedges = 1;
    day.enemies = 18, day.enemyPerches = 4, day.snowMachines = 10;
    all.push_back(day);

    // The lowest lightLevel of the list, paired with floodlights for the pools of light in the
    // description. skyType 2 is shared with glacier.
    CourseRecipe night;
    night.name = "nightshift";
    night.title = "Night Shift";
    night.description = "Floodlit pools of light down a dark mountain, and gunmen waiting between them.";
    night.grade = 2;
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

    // One of two courses with snowfall, timberline being the other. The text names the three
    // stepDowns, so the two belong together.
    CourseRecipe snow;
    snow.name = "snowdrift";
    snow.title = "Snowdrift";
    snow.description = "Falling snow over rollers and three step-downs, with a kicker round every bend.";
    snow.grade = 3;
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

    // skyType 0 is used by the two courses described as foggy, this one and bowls. A floor 460 to
    // 800 units across and only 3 kickers bear out the forgiving ride in the text.
    CourseRecipe fog;
    fog.name = "whiteout";
    fog.title = "Whiteout";
    fog.description = "Fog so thick the kickers appear at the last moment; wide and forgiving.";
    fog.grade = 2;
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

    // Holds the extremes: the longest and steepest course, with the most enemies, drops and
    // stepDowns and the largest kickerScale set here. Its 45 enemies are one more than gauntlet
    // has, but over 33500 units instead of 25000.
    CourseRecipe expert;
    expert.name = "widowmaker";
    expert.title = "Widowmaker";
    expert.description = "The long expert line: nine big kickers, three drops and forty-five guns.";
    expert.grade = 5;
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

    // The narrowest floor, 300 to 430 units across, combined with the largest meander set here. No
    // other recipe sets bankHeight.
    CourseRecipe canyon;
    canyon.name = "canyon";
    canyon.title = "Canyon";
    canyon.description = "A narrow floor between towering walls of snow that swings hard from side to side.";
    canyon.grade = 3;
    canyon.seed = 707;
    canyon.lightLevel = 0.9f;
    canyon.skyType = 1;
    canyon.length = 23000;
    canyon.gradeDegrees = 11;
    canyon.minHalfWidth = 150, canyon.maxHalfWidth = 215;
    canyon.meander = 950;
    canyon.bankHeight = 330;
    canyon.kickers = 4, canyon.rollerSets = 2, canyon.stepDowns = 2, canyon.drops = 1, canyon.flats = 1;
    canyon.enemies = 22, canyon.enemyPerches = 3, canyon.snowMachines = 8;
    canyon.insideTrees = 30;
    all.push_back(canyon);

    // The only recipe to set bowlDepth and the widthSwing pair. Its maxHalfWidth is the largest of
    // the list, giving a floor up to 880 units across.
    CourseRecipe bowls;
    bowls.name = "bowls";
    bowls.title = "Cloud Bowls";
    bowls.description = "Open bowls one after another in a soft fog, wide enough to carve anywhere.";
    bowls.grade = 2;
    bowls.seed = 838;
    bowls.lightLevel = 0.85f;
    bowls.skyType = 0;
    bowls.length = 21000;
    bowls.gradeDegrees = 9;
    bowls.minHalfWidth = 250, bowls.maxHalfWidth = 440;
    bowls.widthSwingMin = 1500, bowls.widthSwingMax = 2100;
    bowls.bowlDepth = 22;
    bowls.meander = 550;
    bowls.kickers = 3, bowls.rollerSets = 3, bowls.stepDowns = 1, bowls.drops = 1, bowls.flats = 2;
    bowls.enemies = 17, bowls.enemyPerches = 4, bowls.snowMachines = 10;
    all.push_back(bowls);

    // insideTrees is 240 where the next highest value set here is 110, which makes the crowded
    // floor of the text. No other recipe sets insideTreesFrom.
    CourseRecipe forest;
    forest.name = "timberline";
    forest.title = "Timberline";
    forest.description = "A forest run in falling snow: pines crowd the floor on both sides of the line.";
    forest.grade = 3;
    forest.seed = 909;
    forest.lightLevel = 0.8f;
    forest.skyType = 1;
    forest.snowfall = true;
    forest.length = 24000;
    forest.gradeDegrees = 10;
    forest.minHalfWidth = 210, forest.maxHalfWidth = 320;
    forest.kickers = 3, forest.rollerSets = 3, forest.stepDowns = 2, forest.drops = 1, forest.flats = 2;
    forest.enemies = 20, forest.enemyPerches = 3, forest.snowMachines = 6;
    forest.outsideTrees = 560, forest.insideTrees = 240, forest.insideTreesFrom = 0;
    all.push_back(forest);

    // The local shares its name with a field, so kickers.kickers is the count. Fourteen in 27000
    // units is about one per 1930, against one per 3700 or so in widowmaker; rollerSets,
    // stepDowns, drops and flats stay at one each.
    CourseRecipe kickers;
    kickers.name = "kickerline";
    kickers.title = "Kicker Line";
    kickers.description = "Fourteen big kickers in a row down a steep face: more air than snow.";
    kickers.grade = 4;
    kickers.seed = 1010;
    kickers.lightLevel = 1.0f;
    kickers.skyType = 1;
    kickers.length = 27000;
    kickers.gradeDegrees = 11;
    kickers.minHalfWidth = 200, kickers.maxHalfWidth = 320;
    kickers.kickers = 14, kickers.kickerScale = 1.25f;
    kickers.rollerSets = 1, kickers.stepDowns = 1, kickers.drops = 1, kickers.flats = 1;
    kickers.enemies = 24, kickers.enemyPerches = 4, kickers.snowMachines = 10;
    all.push_back(kickers);

    // The only recipe to set iceSheets. Two iceLedges for two drops keep the words about both
    // drops true, so change them together.
    CourseRecipe ice;
    ice.name = "glacier";
    ice.title = "Glacier";
    ice.description = "A floodlit ice run at night: frozen sheets where the board hardly turns, and ice over both drops.";
    ice.grade = 3;
    ice.seed = 1111;
    ice.lightLevel = 0.45f;
    ice.skyType = 2;
    ice.floodlights = true;
    ice.length = 22000;
    ice.gradeDegrees = 9;
    ice.minHalfWidth = 210, ice.maxHalfWidth = 340;
    ice.meander = 500;
    ice.kickers = 3, ice.rollerSets = 2, ice.stepDowns = 1, ice.drops = 2, ice.flats = 1, ice.iceLedges = 2;
    ice.iceSheets = 16;
    ice.enemies = 20, ice.enemyPerches = 4, ice.snowMachines = 8;
    all.push_back(ice);

    // With 44 enemies in 25000 units, about one per 570, this is the densest course for guns, and
    // its uziShare and enemyPerches are the highest set here. It is the one floodlit course that
    // does not use skyType 2.
    CourseRecipe guns;
    guns.name = "gauntlet";
    guns.title = "The Gauntlet";
    guns.description = "Forty-four gunmen line the course at dusk: ride fast or fire back.";
    guns.grade = 4;
    guns.seed = 1212;
    guns.lightLevel = 0.6f;
    guns.skyType = 1;
    guns.floodlights = true;
    guns.length = 25000;
    guns.gradeDegrees = 10.5f;
    guns.minHalfWidth = 190, guns.maxHalfWidth = 320;
    guns.kickers = 4, guns.rollerSets = 2, guns.stepDowns = 2, guns.drops = 1, guns.flats = 1;
    guns.enemies = 44, guns.uziShare = 0.7f, guns.enemyPerches = 12, guns.snowMachines = 8;
    all.push_back(guns);

    return all;
}

}  // namespace forge::levels
