// Plays the built game on one of the generated courses, driven by a script
// the test writes: the rider is held at a chosen spot and aimed by setting
// game-state fields, and the outcome is read back from the dumps.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program_runner.h"

using Json = nlohmann::json;

struct Point {
    double x = 0, y = 0, z = 0;
};

double GroundDistance(const Point& a, const Point& b);
// The heading (radians, 0 to 2 pi) of the ground direction from `from` to `to`.
double HeadingFrom(const Point& from, const Point& to);

class Script {
public:
    Script& Add(const std::string& line);
    Script& Frames(int n);
    Script& Set(const std::string& field, double value);
    Script& Dump(const std::string& fields);
    Script& Key(int code, bool down);
    Script& Fire(bool down);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A spot where the rider stands still: on the ground at (x, z), board and
// travel along `heading`, the view straight along it at `pitch`.
struct RiderSpot {
    double x = 0, z = 0, heading = 0, pitch = -0.2;
};

// Puts the rider at the spot for the coming frame: standing, grounded (the
// board physics drops it onto the snow), no steering, no slope carried over.
void HoldRider(Script& s, const RiderSpot& spot);
// HoldRider before each of `frames` frames.
void HoldRiderFor(Script& s, const RiderSpot& spot, int frames);

// The spot `standoff` units short of `target` along `heading`: the chase
// camera, 30 units further back, then looks straight at the target.
RiderSpot SpotFacing(const Point& target, double standoff, double heading);
// The look pitch that puts the crosshair on `target` from a camera at `camera`.
double PitchToward(const Point& camera, const Point& target);

struct CoursePlay {
    GameRun run;
    std::vector<Json> lines;
    // Every dumped value of `field`, in frame order, with the frame it was dumped in.
    std::vector<std::pair<int, Json>> Series(const std::string& field) const;
    // The last dumped value of `field` (null when it was never dumped).
    Json Last(const std::string& field) const;
};

// Runs the program on `level` with `seed`. The script starts in the first
// frames of the run (the helper waits for it) and ends with a quit.
// `settings` is the user folder's settings.txt ("" for none).
CoursePlay PlayCourse(const std::string& level, int seed, const Script& script, const std::string& settings = "");

// The level's object tables at the start of a run, as the game loaded them.
struct CourseTables {
    Json values;
    int Count(const std::string& field) const { return values.at(field).get<int>(); }
    // Entry i of an array dumped whole; `lower` is the array's first index.
    double At(const std::string& field, int i, int lower = 1) const;
    Point Enemy(int e) const;
    Point Tree(int i) const;
    Point SnowMachine(int n) const;
    Point Floodlight(int k) const;
    Point PathNode(int n) const;
    // The path node nearest `p` on the ground, ties to the lower number.
    int NearestPathNode(const Point& p) const;
    // The path node before `p` down the course (lower z) whose ground distance to
    // `p` is closest to `distance`.
    int PathNodeAbout(const Point& p, double distance) const;
};

CourseTables ReadCourse(const std::string& level, int seed);
