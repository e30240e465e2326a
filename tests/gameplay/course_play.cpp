/*
 * Turns a test's wishes into script text, runs the program on it and hands back the dumped JSON
 * lines. The rider helpers build on the Script methods, and PlayCourse adds the wait for the run
 * in front and the quit behind. ReadCourse is itself such a play, one that only collects the
 * object tables. A test reads the tables, picks its target from them and then plays again, so both
 * plays need the same level and seed for the positions to match.
 */
#include "course_play.h"

#include <numbers>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Program start, the asset and level loading screens, and the first frame of the run.
constexpr int kFramesToTheRun = 25;
constexpr double kChaseCameraBack = 30;  // the chase camera's distance at run start

// Nine significant digits are enough to bring any Single back exactly; the stream's default of six
// would turn 1234.5678 into 1234.57.
std::string Number(double v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

}  // namespace

double GroundDistance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// The arc tangent returns -pi to pi, so a negative result is moved up by a full turn: straight
// toward lower z gives -pi/2 and becomes 3 pi/2.
double HeadingFrom(const Point& from, const Point& to) {
    double h = std::atan2(to.z - from.z, to.x - from.x);
    return h < 0 ? h + kTwoPi : h;
}

Script& Script::Add(const std::string& line) {
    text_ += line + "\n";
    return *this;
}
Script& Script::Frames(int n) { return Add("frames " + std::to_string(n)); }
Script& Script::Set(const std::string& field, double value) { return Add("set " + field + " " + Number(value)); }
Script& Script::Dump(const std::string& fields) { return Add("dump " + fields); }
Script& Script::Key(int code, bool down) {
    return Add("key " + std::to_string(code) + (down ? " down" : " up"));
}
Script& Script::Fire(bool down) { return Add(std::string("button 1 ") + (down ? "down" : "up")); }

// The fields are set once and not locked, so the game is free to change them in the next frame. A
// longer hold has to repeat these lines, as HoldRiderFor does.
void HoldRider(Script& s, const RiderSpot& spot) {
    s.Set("riderX", spot.x).Set("riderZ", spot.z).Set("riderY", -100000).Set("vertSpeed", 0);
    s.Set("ang", spot.heading).Set("turnchar", spot.heading).Set("turnRate", 0);
    s.Set("lookYaw", 0).Set("lookPitch", spot.pitch).Set("speed", 0).Set("Slope", 0);
}

// One "frames n" after a single hold would leave the rider free from the second frame on, so each
// frame is requested on its own.
void HoldRiderFor(Script& s, const RiderSpot& spot, int frames) {
    for (int i = 0; i < frames; ++i) {
        HoldRider(s, spot);
        s.Frames(1);
    }
}

// With a target at x 100, z 500, a standoff of 25 and a heading of pi/2, the spot is x 100, z 475.
// The pitch keeps its default until the caller changes it.
RiderSpot SpotFacing(const Point& target, double standoff, double heading) {
    RiderSpot spot;
    spot.x = target.x - standoff * std::cos(heading);
    spot.z = target.z - standoff * std::sin(heading);
    spot.heading = heading;
    return spot;
}

// The height difference must be smaller than the ground distance, or the arc sine has no result
// and gives NaN. A target 6 units below and 30 away gives asin(-0.2), about -0.201.
double PitchToward(const Point& camera, const Point& target) {
    // The shot rises sin(pitch) per unit across the ground.
    return std::asin((target.y - camera.y) / GroundDistance(camera, target));
}

// Lines without the field are skipped, so a position in the result is not a position in the lines
// unless each line carries the field.
std::vector<std::pair<int, Json>> CoursePlay::Series(const std::string& field) const {
    std::vector<std::pair<int, Json>> values;
    for (const Json& line : lines)
        if (line.contains(field)) values.emplace_back(line.at("frame").get<int>(), line.at(field));
    return values;
}

Json CoursePlay::Last(const std::string& field) const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->contains(field)) return it->at(field);
    return nullptr;
}

CoursePlay PlayCourse(const std::string& level, int seed, const Script& script, const std::string& settings) {
    // The process id keeps test processes that run at the same time apart, and the counter does so
    // for plays within one process.
    static int counter = 0;
    fs::path userDir =
        fs::temp_directory_path() / ("frostrike-gameplay-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(userDir);
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before the program starts.
    if (!settings.empty()) std::ofstream(userDir / "settings.txt") << settings;
    // The dump placed before the script becomes the first output line. Tests that index the lines
    // directly have to step over it.
    std::string text = "frames " + std::to_string(kFramesToTheRun) + "\ndump levelFile inMenu\n" + script.Text() + "quit\n";
    CoursePlay play;
    play.run = RunProgram(FROSTRIKE_BIN, FROSTRIKE_DATA, text,
                          "--user-dir " + userDir.string() + " --level " + level + " --seed " + std::to_string(seed));
    fs::remove_all(userDir);
    EXPECT_EQ(play.run.status, 0) << play.run.err;
    play.lines = JsonLines(play.run.out);
    if (play.lines.empty() || play.lines[0].value("levelFile", "") != level || play.lines[0].value("inMenu", true))
        ADD_FAILURE() << "the run of " << level << " had not started after " << kFramesToTheRun << " frames";
    return play;
}

// Positions in the dump count from 0: path node 20 is at position 19, while snow machine 20, with
// a lower index of 0, is at 20.
double CourseTables::At(const std::string& field, int i, int lower) const {
    return values.at(field).at(i - lower).get<double>();
}

Point CourseTables::Enemy(int e) const { return {At("enemyStartX", e), At("enemyStartY", e), At("enemyStartZ", e)}; }
Point CourseTables::Tree(int i) const { return {At("treeX", i), At("treeY", i), At("treeZ", i)}; }
Point CourseTables::SnowMachine(int n) const {
    return {At("snowMachineX", n, 0), At("snowMachineY", n, 0), At("snowMachineZ", n, 0)};
}
Point CourseTables::Floodlight(int k) const {
    return {At("floodlightX", k, 0), At("floodlightY", k, 0), At("floodlightZ", k, 0)};
}
// The height is left at 0 because only x and z are dumped for nodes; the distance helpers here
// measure across the ground and ignore it.
Point CourseTables::PathNode(int n) const { return {At("pathNodeX", n), 0, At("pathNodeZ", n)}; }

int CourseTables::NearestPathNode(const Point& p) const {
    int best = 0;
    double bestDistance = 1e30;
    for (int n = 1; n <= Count("pathNodeCount"); ++n) {
        double d = GroundDistance(p, PathNode(n));
        if (d < bestDistance) bestDistance = d, best = n;
    }
    return best;
}

// For a distance of 100, a node 80 away misses by 20 and one 110 away by 10, so the second wins.
// The result is 0, which is no node, when none has a lower z.
int CourseTables::PathNodeAbout(const Point& p, double distance) const {
    int best = 0;
    double bestMiss = 1e30;
    for (int n = 1; n <= Count("pathNodeCount"); ++n) {
        Point node = PathNode(n);
        double miss = std::fabs(GroundDistance(p, node) - distance);
        if (node.z < p.z && miss < bestMiss) bestMiss = miss, best = n;
    }
    return best;
}

CourseTables ReadCourse(const std::string& level, int seed) {
    Script s;
    s.Dump("enemyCount enemyStartX enemyStartY enemyStartZ enemyWeapon");
    s.Dump("treeCount treeX treeY treeZ");
    s.Dump("snowMachineCount snowMachineX snowMachineY snowMachineZ");
    s.Dump("floodlightCount floodlightX floodlightY floodlightZ floodlightAngle lightLevel");
    s.Dump("pathNodeCount pathNodeX pathNodeZ pathNodeHeading");
    s.Dump("iceCount iceMinX iceMaxX iceMinZ iceMaxZ cameraDistance mouseInvert");
    CoursePlay play = PlayCourse(level, seed, s);
    CourseTables tables;
    tables.values = Json::object();
    // The dumps are spread over several lines and merged by field name; a name that appears in
    // more than one line, such as frame, keeps its last value.
    for (const Json& line : play.lines)
        for (auto it = line.begin(); it != line.end(); ++it) tables.values[it.key()] = it.value();
    EXPECT_EQ(tables.values.value("cameraDistance", 0.0), kChaseCameraBack) << "the aim assumes the start distance";
    EXPECT_EQ(tables.values.value("mouseInvert", 0), 1) << "the aim assumes an uninverted mouse";
    return tables;
}
