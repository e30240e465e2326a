// The set of levels as a whole, and the main-menu backdrop.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "generated_data.h"
#include "levels.h"

namespace {

const ReadLevel* Find(bool (*pick)(const ReadLevel&)) {
    for (const ReadLevel* l : GeneratedCourses())
        if (pick(*l)) return l;
    return nullptr;
}

TEST(LevelSet, OffersADayANightAFogASnowfallAndAnExpertCourse) {
    ASSERT_GE(GeneratedCourses().size(), 5u);
    EXPECT_NE(Find([](const ReadLevel& l) { return l.skyType == 1 && l.lightLevel == 1.0f && !l.snowfall; }), nullptr) << "day";
    const ReadLevel* night = Find([](const ReadLevel& l) { return l.skyType == 2; });
    ASSERT_NE(night, nullptr);
    EXPECT_GE(night->lightLevel, 0.3f);
    EXPECT_LE(night->lightLevel, 0.5f);
    EXPECT_GE(night->floodlights.size(), 10u);
    EXPECT_NE(Find([](const ReadLevel& l) { return l.skyType == 0; }), nullptr) << "fog";
    EXPECT_NE(Find([](const ReadLevel& l) { return l.snowfall; }), nullptr) << "snowfall";

    auto courses = GeneratedCourses();
    auto longest = *std::max_element(courses.begin(), courses.end(), [](auto* a, auto* b) {
        return a->pathNodes.size() < b->pathNodes.size();
    });
    for (const ReadLevel* l : courses)
        if (l != longest) {
            EXPECT_GT(longest->enemies.size(), l->enemies.size()) << longest->file << " vs " << l->file;
        }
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
        EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(pictures, (std::set<int>{1, 2, 3}));
        EXPECT_FALSE(l->snowMachines.empty());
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
    const ReadLevel& m = GeneratedLevels().back();
    ASSERT_TRUE(m.IsMenu());
    EXPECT_TRUE(m.enemies.empty());
    EXPECT_NEAR(m.startY, m.Ground(m.startX, m.startZ) + 2, 0.05f);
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

TEST(Generator, GivesTheSameLevelsEveryRun) {
    auto a = forge::levels::GenerateLevels();
    auto b = forge::levels::GenerateLevels();
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(forge::levels::FormatLevelFile(a[k].level), forge::levels::FormatLevelFile(b[k].level)) << a[k].file;
        EXPECT_EQ(a[k].field.heights, b[k].field.heights) << a[k].file;
        EXPECT_EQ(a[k].hud.bgra, b[k].hud.bgra) << a[k].file;
    }
}

}  // namespace
