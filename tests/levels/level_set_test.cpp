// The set of levels as a whole, and the main-menu backdrop.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "generated_data.h"
#include "levels.h"

namespace {

// Takes a plain function pointer, so only lambdas without captures fit. It gives the first match
// in course order, or null when none matches, so callers assert on the result before they use it.
const ReadLevel* Find(bool (*pick)(const ReadLevel&)) {
    for (const ReadLevel* l : GeneratedCourses())
        if (pick(*l)) return l;
    return nullptr;
}

TEST(LevelSet, OffersADayANightAFogASnowfallAndAnExpertCourse) {
    ASSERT_GE(GeneratedCourses().size(), 5u);
    EXPECT_NE(Find([](const ReadLevel& l) { return l.skyType == 1 && l.lightLevel == 1.0f && !l.snowfall; }), nullptr) << "day";
    // This is the first night course in the list; the light range and the floodlight count below
    // are checked on it alone.
    const ReadLevel* night = Find([](const ReadLevel& l) { return l.skyType == 2; });
    ASSERT_NE(night, nullptr);
    EXPECT_GE(night->lightLevel, 0.3f);
    EXPECT_LE(night->lightLevel, 0.5f);
    EXPECT_GE(night->floodlights.size(), 10u);
    EXPECT_NE(Find([](const ReadLevel& l) { return l.skyType == 0; }), nullptr) << "fog";
    EXPECT_NE(Find([](const ReadLevel& l) { return l.snowfall; }), nullptr) << "snowfall";

    auto courses = GeneratedCourses();
    // Length is judged by the number of path nodes. On a tie max_element keeps the first course,
    // and the other one still has to have fewer enemies. Dereferencing the result relies on the
    // list not being empty, which the first assertion ensures.
    auto longest = *std::max_element(courses.begin(), courses.end(), [](auto* a, auto* b) {
        return a->pathNodes.size() < b->pathNodes.size();
    });
    for (const ReadLevel* l : courses)
        if (l != longest) {
            EXPECT_GT(longest->enemies.size(), l->enemies.size()) << longest->file << " vs " << l->file;
        }
}

// Reads the course section of each shipped level, gathers names, grades and times over the whole
// list, and then checks what the list offers as a set.
TEST(LevelSet, ADozenNamedCoursesFromGentleToExpertInEveryLight) {
    auto courses = GeneratedCourses();
    ASSERT_GE(courses.size(), 12u);
    std::set<std::string> names;
    std::set<int> grades;
    float quickest = 1e9f, longest = 0;
    for (const ReadLevel* l : courses) {
        SCOPED_TRACE(l->file);
        // A fatal check, because at("name") below throws when the key is absent.
        ASSERT_EQ(l->course.count("name"), 1u) << "a < COURSE > section";
        // insert reports false in second when the name is already in the set, so the later of two
        // equal names fails here.
        EXPECT_TRUE(names.insert(l->course.at("name")).second) << "two courses called " << l->course.at("name");
        EXPECT_GE(l->course.at("description").size(), 30u);
        EXPECT_LE(l->course.at("description").size(), 110u) << "one line";
        grades.insert(std::stoi(l->course.at("grade")));
        float seconds = std::stof(l->course.at("seconds"));
        quickest = std::min(quickest, seconds), longest = std::max(longest, seconds);
        EXPECT_EQ(l->course.count("seed"), 0u) << "shipped courses are no player's seed";
    }
    // Comparing whole sets asks for two things at once: each grade from 1 to 5 occurs, and no
    // other grade does.
    EXPECT_EQ(grades, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_LE(quickest, 45) << "a short first course";
    EXPECT_GE(longest, 90) << "a long expert line";
    const ReadLevel* gentlest = Find([](const ReadLevel& l) { return l.course.at("grade") == "1"; });
    ASSERT_NE(gentlest, nullptr);
    // This compares addresses, not contents, so it relies on separate calls of GeneratedCourses
    // handing out pointers to the same level objects.
    EXPECT_EQ(gentlest, courses.front()) << "the gentle course comes first in the list";
    const ReadLevel* dusk = Find([](const ReadLevel& l) { return l.skyType == 1 && l.lightLevel < 0.7f; });
    ASSERT_NE(dusk, nullptr) << "dusk: the day sky in low light";
    EXPECT_FALSE(dusk->floodlights.empty());
    int nights = 0;
    for (const ReadLevel* l : courses) nights += l->skyType == 2;
    EXPECT_GE(nights, 2);
}

// How far out from the line at a node the board first meets a bank (steeper
// than 50 degrees) on one side, and how high above the line the bank's top
// stands.
struct Bank {
    // Both are in world units; out stays 0 when no bank is met within the search range.
    float out = 0, rise = 0;
};

// The heading is taken from node k to node k + 1, so k must not be the last node. side is 1 or -1
// and picks the perpendicular: for a line running straight towards +z the angle is 90 degrees, so
// side 1 looks towards smaller x and side -1 towards larger x.
Bank BankAt(const ReadLevel& l, size_t k, int side) {
    const auto& n = l.pathNodes;
    float x = n[k][0], z = n[k][1];
    float a = std::atan2(n[k + 1][1] - z, n[k + 1][0] - x);
    float ox = -std::sin(a) * side, oz = std::cos(a) * side;
    Bank b;
    // Walks outward in steps of 3 and measures the incline over the 20 units centred on each step,
    // which evens out small bumps. Slope goes from the inner point to the outer one, so only
    // ground climbing away from the line counts.
    for (float d = 0; d < 900 && b.out == 0; d += 3)
        if (l.Slope(x + ox * (d - 10), z + oz * (d - 10), x + ox * (d + 10), z + oz * (d + 10)) > 50) b.out = d;
    // Looks for the highest ground in the 120 units from the foot of the bank outward, relative to
    // the ground at the node. It starts from 0, so the rise is never negative.
    for (float d = b.out; d < b.out + 120; d += 3) b.rise = std::max(b.rise, l.Ground(x + ox * d, z + oz * d) - l.Ground(x, z));
    return b;
}

// Measures each course from its ground, trees, ice, kickers and enemies, and matches it to
// features by those numbers, not by its name. A later course that meets the same feature replaces
// the earlier one in the map.
TEST(LevelSet, ACanyonBowlsAForestAKickerLineAnIceRunAndAGauntletEachHaveACourse) {
    std::map<std::string, const ReadLevel*> found;
    for (const ReadLevel* l : GeneratedCourses()) {
        const auto& n = l->pathNodes;
        float widest = 0, narrowSum = 0, riseSum = 0;
        int openings = 0;
        bool open = false;
        // Stops one node early, since BankAt needs a following node; the means below therefore
        // divide by n.size() - 1.
        for (size_t k = 0; k + 1 < n.size(); ++k) {
            Bank left = BankAt(*l, k, 1), right = BankAt(*l, k, -1);
            float width = left.out + right.out;
            widest = std::max(widest, width);
            // Two thresholds keep a width that wavers around 800 from counting again and again.
            // Widths of 780, 820, 760, 810, 650, 830 give two openings: one at 820, which lasts
            // until 650 closes it, and one at 830.
            if (!open && width > 800) {
                ++openings;
                open = true;
            } else if (open && width < 700) {
                open = false;
            }
            narrowSum += width;
            // The lower of the two banks counts, so a high wall on one side alone does not make a
            // canyon.
            riseSum += std::min(left.rise, right.rise);
        }
        float meanWidth = narrowSum / float(n.size() - 1), meanRise = riseSum / float(n.size() - 1);
        int floorTrees = 0, iceOnTheLine = 0;
        // On the floor: near the line and hardly higher than the node nearest it.
        for (const ReadRecord& t : l->trees) {
            // Tree records hold x, height and z in their first three values, while path nodes hold
            // x and z in their first two.
            if (DistanceToRacingLine(*l, t[0], t[2]) > 350) continue;
            const ReadRecord* nearest = &n[0];
            // The nearest node is chosen by z alone, not by true distance.
            for (const ReadRecord& node : n)
                if (std::fabs(node[1] - t[2]) < std::fabs((*nearest)[1] - t[2])) nearest = &node;
            // Adds 1 when the tree's foot stands less than 40 units above the ground at that node,
            // which leaves out trees up on the banks.
            floorTrees += t[1] < l->Ground((*nearest)[0], (*nearest)[1]) + 40;
        }
        for (const ReadRecord& i : l->ice)
            iceOnTheLine += DistanceToRacingLine(*l, (i[0] + i[2]) / 2, (i[1] + i[3]) / 2) < 20 && i[2] - i[0] > 150;
        if (meanWidth < 450 && meanRise > 400) found["canyon"] = l;
        if (widest > 900 && openings >= 8) found["bowls"] = l;
        if (floorTrees >= 200) found["forest"] = l;
        if (Kickers(*l, RacingLine(*l)).size() >= 12) found["kicker line"] = l;
        if (iceOnTheLine >= 10) found["ice run"] = l;
        // Nodes stand about 150 apart: more than one and a half guns every 1000 units.
        if (l->enemies.size() >= 40 && l->enemies.size() * 1000 > 1.6 * 150 * n.size()) found["gauntlet"] = l;
        std::printf("%-16s floor %3.0f wide on average, %3.0f at most, opens %d times; banks rise %3.0f; "
                    "%3d trees on the floor, %2d ice sheets across the line, %2zu enemies\n",
                    l->file.c_str(), meanWidth, widest, openings, meanRise, floorTrees, iceOnTheLine, l->enemies.size());
    }
    // A course that stands for two features enters this set once, so with six features found the
    // set would hold five and the last check would fail.
    std::set<const ReadLevel*> distinct;
    for (const char* feature : {"canyon", "bowls", "forest", "kicker line", "ice run", "gauntlet"}) {
        EXPECT_EQ(found.count(feature), 1u) << "no course is " << feature;
        if (found.count(feature)) distinct.insert(found[feature]);
    }
    EXPECT_EQ(distinct.size(), found.size()) << "one course for each";
}

TEST(LevelSet, DarkLevelsAreFloodlitAndEveryFloodlightFacesTheCourse) {
    for (const ReadLevel* l : GeneratedCourses()) {
        SCOPED_TRACE(l->file);
        if (l->lightLevel < 0.7f) {
            EXPECT_FALSE(l->floodlights.empty());
        }
        for (const ReadRecord& f : l->floodlights) {
            // The light falls 200 units in front of the lamp: on the course.
            float lx = f[0] + 200 * std::cos(f[3]), lz = f[2] + 200 * std::sin(f[3]);
            // The heading f[3] is in radians, as cos and sin take it. A lamp turned away from the
            // course would have its lit point farther from the line than the lamp itself.
            EXPECT_LT(DistanceToRacingLine(*l, lx, lz), DistanceToRacingLine(*l, f[0], f[2])) << f[0] << ", " << f[2];
        }
    }
}

TEST(LevelSet, EveryCourseUsesAllTreeKindsAllBannerPicturesAndSquareSnowMachineFacings) {
    for (const ReadLevel* l : GeneratedCourses()) {
        SCOPED_TRACE(l->file);
        std::set<int> kinds, pictures;
        for (const ReadRecord& t : l->trees) kinds.insert(int(t[3]));
        for (const ReadRecord& b : l->banners) pictures.insert(int(b[4]));
        // Equal sets mean that each kind occurs at least once and that no record carries a number
        // outside the range.
        EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(pictures, (std::set<int>{1, 2, 3}));
        EXPECT_FALSE(l->snowMachines.empty());
        // An exact float comparison works here because these whole numbers have exact float
        // values.
        for (const ReadRecord& s : l->snowMachines) EXPECT_TRUE(s[3] == 0 || s[3] == 90 || s[3] == 180 || s[3] == 270) << s[3];
        EXPECT_FALSE(l->dangerSigns.empty());
        EXPECT_FALSE(l->fences.empty());
        std::set<int> fenceKinds;
        for (const ReadRecord& f : l->fences) fenceKinds.insert(int(f[7]));
        EXPECT_EQ(fenceKinds, (std::set<int>{0, 1}));
    }
}

TEST(LevelSet, CoursesFitTheHudMapBox) {
    for (const ReadLevel* l : GeneratedCourses()) {
        SCOPED_TRACE(l->file);
        for (const ReadRecord& n : l->pathNodes) {
            EXPECT_GT(n[0], 0);
            EXPECT_LT(n[0], 4400);
            EXPECT_GT(n[1], 0);
            EXPECT_LT(n[1], 36500);
        }
        EXPECT_EQ(l->map.width, 256);
        EXPECT_LE(l->map.depth, 2048);
    }
}

TEST(MenuLevel, SeatsTheRiderOnALedgeWithTheSceneAroundIt) {
    // The menu level comes after the courses, so it is the last one; the assertion below guards
    // that order.
    const ReadLevel& m = GeneratedLevels().back();
    ASSERT_TRUE(m.IsMenu());
    EXPECT_TRUE(m.enemies.empty());
    EXPECT_NEAR(m.startY, m.Ground(m.startX, m.startZ) + 2, 0.05f);
    // Samples 13 directions, from 0 to 6 radians in steps of 0.5, on a circle of 25 units around
    // the seat. fabs rejects a drop as well as a climb.
    for (float a = 0; a < 6.28f; a += 0.5f)
        EXPECT_LT(std::fabs(m.Slope(m.startX, m.startZ, m.startX + 25 * std::cos(a), m.startZ + 25 * std::sin(a))), 5)
            << "the seat is level";
    // In front of the seat the ledge breaks off into the valley.
    float ahead = m.Ground(m.startX + 600 * std::cos(m.startHeading), m.startZ + 600 * std::sin(m.startHeading));
    EXPECT_LT(ahead, m.startY - 150);
    ASSERT_FALSE(m.snowMachines.empty());
    float machine = std::hypot(m.snowMachines[0][0] - m.startX, m.snowMachines[0][2] - m.startZ);
    EXPECT_LT(machine, 200);
    EXPECT_GT(machine, 40) << "the orbiting camera stays clear of the machine";
    // Counts the records closer than range on the ground plane. zIndex says where a record keeps
    // its z: 2 for trees and banners, 1 for ice, whose records begin with x and z.
    auto within = [&](const std::vector<ReadRecord>& records, float range, int zIndex) {
        int n = 0;
        for (const ReadRecord& r : records) n += std::hypot(r[0] - m.startX, r[zIndex] - m.startZ) < range;
        return n;
    };
    EXPECT_GE(within(m.trees, 700, 2), 10);
    EXPECT_GE(within(m.banners, 400, 2), 1);
    EXPECT_GE(within(m.ice, 300, 1), 1);
    for (const ReadRecord& t : m.trees) EXPECT_NEAR(t[1], m.Ground(t[0], t[2]), 0.05f);
}

// Both runs happen in one process, so state carried over from the first run into the second would
// show up as a difference in the text, the heights or the HUD picture.
TEST(Generator, GivesTheSameLevelsEveryRun) {
    auto a = forge::levels::GenerateLevels();
    auto b = forge::levels::GenerateLevels();
    // Fatal, because the loop indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(forge::levels::FormatLevelFile(a[k].level), forge::levels::FormatLevelFile(b[k].level)) << a[k].file;
        EXPECT_EQ(a[k].field.heights, b[k].field.heights) << a[k].file;
        EXPECT_EQ(a[k].hud.bgra, b[k].hud.bgra) << a[k].file;
    }
}

}  // namespace
