// The data folder the level generator writes, generated once per test run
// and read back the way the game reads it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/model.h"

struct ReadRecord {
    std::vector<float> v;  // the record's values in file order
    float operator[](size_t k) const { return v[k]; }
};

struct ReadLevel {
    std::string file;  // under Levels/
    std::string mapName;
    float lightLevel = 0;
    int skyType = 0;
    bool snowfall = false;
    float startX = 0, startY = 0, startZ = 0, startHeading = 0;
    // Records by section tag ("< TREES >"), each value as a float.
    std::vector<ReadRecord> trees, ice, fences, floodlights, snowMachines, dangerSigns, enemies, pathNodes, banners;
    std::vector<ReadRecord> finish;  // x, y, z, heading, width of the one gate
    std::map<std::string, std::string> course;  // the "< COURSE >" section, key to value

    eng::HeightMapData map;
    // Height at a world point on the map's triangles (18 across, 20 up).
    float Ground(float x, float z) const;
    // Incline in degrees from point 1 to point 2, as the board measures it.
    float Slope(float x1, float z1, float x2, float z2) const;
    bool IsMenu() const { return file == "MainMenu/MainMenu.lvl"; }
    bool FromSeed() const { return course.count("seed") > 0; }
};

struct HudPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> bgra;
    const unsigned char* At(int x, int y) const { return &bgra[(size_t(y) * width + x) * 4]; }
};

const std::string& GeneratedDataFolder();
const std::vector<ReadLevel>& GeneratedLevels();  // the courses, then the menu level
std::vector<const ReadLevel*> GeneratedCourses();  // the shipped ones
// Courses made from seeds as a player makes them (seed_sample.h), written
// beside the shipped ones.
std::vector<const ReadLevel*> SeedCourses();
// The shipped courses and the seed courses: what every course must pass.
std::vector<const ReadLevel*> AllCourses();
// Reads Maps/<map>HUD.dds; fails the test on a malformed file.
HudPicture ReadHudPicture(const ReadLevel& level);

// The line through the path nodes, a point every 2 units.
struct LinePoint {
    float x, z;
};
std::vector<LinePoint> RacingLine(const ReadLevel& level);
// The kickers the line rides over: where it climbs steeper than 15 degrees
// for 30 units or more and tops out (a roller is shorter).
struct Kicker {
    size_t foot, lip;  // points of the line where the ramp starts and ends
    float steepest;    // degrees
};
std::vector<Kicker> Kickers(const ReadLevel& level, const std::vector<LinePoint>& line);

// The travel direction the game gives a rider put back at a node.
float ReturnAngle(float nodeHeading);
// Distance from a ground point to the line through the path nodes.
float DistanceToRacingLine(const ReadLevel& level, float x, float z);
