/*
 * Writes the levels, together with courses designed from sample seeds, into a temporary folder and
 * reads them back through the game's reader into plain records for tests to measure. The folder
 * and the level list are each built on first request and kept in function statics, so tests in one
 * process share them, and asking for levels makes the folder first. Course lists are pointers into
 * that one list. The geometry helpers build on each other: heights give slopes, path nodes give a
 * finely sampled line, and the two together locate kickers.
 */
#include "generated_data.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/loaders/hmi_heightmap.h"
#include "designer/seed_course.h"
#include "engine/math3d.h"
#include "levels.h"
#include "seed_sample.h"
#include "state/numbers.h"
#include "world/course_info.h"
#include "world/level_reader.h"
#include "world/level_sections.h"

namespace fs = std::filesystem;

namespace {

// The map's at() throws for a tag it doesn't hold, so a section added to the game's table needs a
// member here too. The pointer returned points into l.
std::vector<ReadRecord>* SectionOf(ReadLevel& l, const std::string& tag) {
    static const std::map<std::string, std::vector<ReadRecord> ReadLevel::*> member = {
        {"< TREES >", &ReadLevel::trees},           {"< ICE >", &ReadLevel::ice},
        {"< FENCES >", &ReadLevel::fences},         {"< FLOODLIGHTS >", &ReadLevel::floodlights},
        {"< SNOWMACHINES >", &ReadLevel::snowMachines}, {"< DANGERSIGNS >", &ReadLevel::dangerSigns},
        {"< ENEMIES >", &ReadLevel::enemies},       {"< PATHNODES >", &ReadLevel::pathNodes},
        {"< BANNERS >", &ReadLevel::banners},       {"< FINISH >", &ReadLevel::finish},
    };
    return &(l.*member.at(tag));
}

// Reads a level with the game's reader: its tags, its limits, its value
// syntax. A file the game cannot read ends the test run with the game's message.
ReadLevel ReadWithGameReader(const fs::path& dataFolder, const std::string& file) {
    ReadLevel l;
    l.file = file;
    LevelReader in((dataFolder / "Levels" / file).string(), "Levels\\" + file);
    l.mapName = in.ReadText("the map name");
    l.lightLevel = in.ReadSingle("the light level");
    l.skyType = in.ReadInteger("the sky type");
    l.snowfall = in.ReadBoolean("the snowfall flag");
    l.startX = in.ReadSingle("start x");
    l.startY = in.ReadSingle("start y");
    l.startZ = in.ReadSingle("start z");
    l.startHeading = in.ReadSingle("start heading");
    std::string tag;
    bool ended = false;
    while (in.TryReadText(&tag)) {
        if (tag == "< END >") {
            ended = true;
            break;
        }
        // The game's own section table supplies both the record limit and the field layout, so a
        // change of format there is followed here.
        const LevelSection* section = nullptr;
        for (const LevelSection& s : LevelSections())
            if (tag == s.tag) section = &s;
        EXPECT_NE(section, nullptr) << file << ": the game knows no section " << tag;
        if (!section) continue;
        int count = in.ReadCount(tag, section->mostRecords);
        // Course info holds pairs of texts, not numeric records, so it must branch off before
        // SectionOf. A repeated key keeps its last value.
        if (tag == kCourseInfoTag) {
            for (int k = 0; k < count; ++k) {
                std::string key = in.ReadText(tag);
                l.course[key] = in.ReadText(tag);
            }
            continue;
        }
        std::vector<ReadRecord>* records = SectionOf(l, tag);
        for (int k = 0; k < count; ++k) {
            ReadRecord r;
            // Each letter of the layout stands for one value in file order. Integers are stored as
            // floats too, which is why tests compare or cast fields such as a banner's b[4].
            for (const char* t = section->fields; *t; ++t)
                r.v.push_back(*t == 's' || *t == 'g' ? in.ReadSingle(tag) : float(in.ReadInteger(tag)));
            records->push_back(r);
        }
    }
    EXPECT_TRUE(ended) << file << " has no < END >";

    std::string error;
    fs::path hmi = dataFolder / "Maps" / (l.mapName + ".hmi");
    EXPECT_TRUE(eng::ReadHmiHeightMap(hmi.string(), &l.map, &error)) << hmi << ": " << error;
    return l;
}

// Kept apart from GeneratedDataFolder so that cleanup can ask whether a folder was made without
// causing one to be made.
fs::path& FolderMade() {
    static fs::path made;
    return made;
}

// The generated folder goes when the run ends.
class RemoveGeneratedData : public ::testing::Environment {
public:
    void TearDown() override {
        if (!FolderMade().empty()) fs::remove_all(FolderMade());
    }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment and deletes it.
const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new RemoveGeneratedData);

}  // namespace

// Needs a map of at least 2 by 2 heights. Grid points lie 18 units apart and a stored height of 1
// is 20 units; positions off the map take the height at its edge.
float ReadLevel::Ground(float x, float z) const {
    const int w = map.width, d = map.depth;
    double gx = std::clamp(double(x) / 18, 0.0, double(w - 1)), gz = std::clamp(double(z) / 18, 0.0, double(d - 1));
    // Stopping at the last but one point keeps i + 1 and j + 1 on the map: at the far edge i is w
    // - 2 and fx is 1.
    int i = std::min(int(gx), w - 2), j = std::min(int(gz), d - 2);
    double fx = gx - i, fz = gz - j;
    auto h = [&](int a, int b) { return double(map.heights[size_t(b) * w + a]) * 20; };
    // Each cell is two flat triangles split along the diagonal from (i, j) to (i + 1, j + 1). With
    // corners 0, 20 at (i + 1, j) and 40 at (i + 1, j + 1), fx 0.5 and fz 0.25 give 0 + 10 + 5 =
    // 15.
    double v = fx >= fz ? h(i, j) + fx * (h(i + 1, j) - h(i, j)) + fz * (h(i + 1, j + 1) - h(i + 1, j))
                        : h(i, j) + fz * (h(i, j + 1) - h(i, j)) + fx * (h(i + 1, j + 1) - h(i, j + 1));
    return float(v);
}

// Degrees, positive when the second point is higher: a rise of 20 over 20 units gives 45. The two
// points must differ, or the division is 0 by 0.
float ReadLevel::Slope(float x1, float z1, float x2, float z2) const {
    return std::atan((Ground(x2, z2) - Ground(x1, z1)) / std::hypot(x2 - x1, z2 - z1)) * 180 / eng::kPi;
}

const std::string& GeneratedDataFolder() {
    static const std::string folder = [] {
        // The process id keeps test programs running at the same time out of each other's folders;
        // a leftover under a reused id is cleared first.
        fs::path p = fs::temp_directory_path() / ("frostrike-levels-" + std::to_string(getpid()));
        fs::remove_all(p);
        // Noted before anything is written, so that cleanup also finds a folder left half filled
        // by an exception.
        FolderMade() = p;
        forge::levels::WriteLevels(p.string(), [](const std::string&, const designer::Picture& picture) {
            return designer::EncodePictureDds(picture);
        });
        for (const auto& [seed, grade] : SampleSeeds())
            for (const designer::CourseFile& f : designer::DesignSeedCourse(seed, grade)) {
                std::ofstream out(p / f.path, std::ios::binary);
                out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
            }
        return p.string();
    }();
    return folder;
}

const std::vector<ReadLevel>& GeneratedLevels() {
    // Failures found while reading are reported in whichever test asks first. The vector doesn't
    // change afterwards, so pointers into it stay good.
    static const std::vector<ReadLevel> levels = [] {
        fs::path data = GeneratedDataFolder();
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(data / "Levels"))
            if (e.is_regular_file() && e.path().extension() == ".lvl") files.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting gives the same course order on each run. The
        // menu level sits in a subfolder the iterator doesn't enter, so it is added by hand.
        std::sort(files.begin(), files.end());
        files.push_back("MainMenu/MainMenu.lvl");
        std::vector<ReadLevel> out;
        for (const std::string& f : files) out.push_back(ReadWithGameReader(data, f));
        return out;
    }();
    return levels;
}

std::vector<const ReadLevel*> GeneratedCourses() {
    std::vector<const ReadLevel*> out;
    for (const ReadLevel& l : GeneratedLevels())
        if (!l.IsMenu() && !l.FromSeed()) out.push_back(&l);
    return out;
}

std::vector<const ReadLevel*> SeedCourses() {
    std::vector<const ReadLevel*> out;
    for (const ReadLevel& l : GeneratedLevels())
        if (l.FromSeed()) out.push_back(&l);
    return out;
}

std::vector<const ReadLevel*> AllCourses() {
    std::vector<const ReadLevel*> out;
    for (const ReadLevel& l : GeneratedLevels())
        if (!l.IsMenu()) out.push_back(&l);
    return out;
}

HudPicture ReadHudPicture(const ReadLevel& level) {
    HudPicture pic;
    fs::path path = fs::path(GeneratedDataFolder()) / "Maps" / (level.mapName + "HUD.dds");
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
    EXPECT_GE(b.size(), 128u) << path;
    // A missing file reads as no bytes; leaving here keeps u32 from indexing past the end.
    if (b.size() < 128) return pic;
    EXPECT_EQ(std::memcmp(b.data(), "DDS ", 4), 0) << path;
    EXPECT_EQ(u32(4), 124u);
    EXPECT_EQ(u32(84), 0u) << "not compressed";
    EXPECT_EQ(u32(88), 32u) << "32 bits a pixel";
    EXPECT_EQ(u32(92), 0x00FF0000u);
    EXPECT_EQ(u32(104), 0xFF000000u);
    pic.height = int(u32(12));
    pic.width = int(u32(16));
    EXPECT_EQ(b.size(), 128 + size_t(pic.width) * pic.height * 4) << path;
    pic.bgra.assign(b.begin() + 128, b.end());
    // A size that disagrees with the header empties the picture, so loops over its width and
    // height touch no pixel.
    if (pic.bgra.size() != size_t(pic.width) * pic.height * 4) pic.width = pic.height = 0;
    return pic;
}

float ReturnAngle(float h) {
    if (h > 2 * kRoundedPi) h -= 2 * kRoundedPi;
    if (kRoundedPi / 2 - h < 0) h = 2 * kRoundedPi - h;
    return kRoundedPi / 2 - h;
}

float DistanceToRacingLine(const ReadLevel& l, float x, float z) {
    float best = 1e9f;
    for (size_t k = 0; k + 1 < l.pathNodes.size(); ++k) {
        float ax = l.pathNodes[k][0], az = l.pathNodes[k][1];
        float bx = l.pathNodes[k + 1][0], bz = l.pathNodes[k + 1][1];
        float dx = bx - ax, dz = bz - az;
        // Clamping t keeps the nearest point on the segment. From (0, 0) to (0, 100), the point
        // (30, 150) gives t = 1.5, held to 1, and a distance of about 58.
        float t = std::clamp(((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
        best = std::min(best, std::hypot(x - ax - t * dx, z - az - t * dz));
    }
    return best;
}

// Points come 2 units apart, restarting at each node, so the last step of a segment may be
// shorter. The final node itself is left out. Kickers relies on this spacing to turn index
// differences into lengths.
std::vector<LinePoint> RacingLine(const ReadLevel& l) {
    std::vector<LinePoint> line;
    const auto& n = l.pathNodes;
    for (size_t k = 0; k + 1 < n.size(); ++k)
        for (float t = 0; t < 1; t += 2 / std::hypot(n[k + 1][0] - n[k][0], n[k + 1][1] - n[k][1]))
            line.push_back({n[k][0] + (n[k + 1][0] - n[k][0]) * t, n[k][1] + (n[k + 1][1] - n[k][1]) * t});
    return line;
}

std::vector<Kicker> Kickers(const ReadLevel& l, const std::vector<LinePoint>& line) {
    auto slopeAt = [&](size_t i) {
        // Five points either way is about 10 units, the same reach as the board's own sampling.
        size_t a = i >= 5 ? i - 5 : 0, b = std::min(line.size() - 1, i + 5);
        return l.Slope(line[a].x, line[a].z, line[b].x, line[b].z);
    };
    std::vector<Kicker> out;
    // Starting at 10 keeps the unsigned i - 10 below from wrapping round.
    for (size_t i = 10; i + 10 < line.size(); ++i) {
        // A lip is the last point steeper than 12 degrees before the slope eases off. The ten
        // points up to it must include one of 15 or more.
        if (!(slopeAt(i) > 12 && slopeAt(i + 1) <= 12)) continue;
        float ramp = 0;
        for (size_t j = i; j > i - 10 && j > 0; --j) ramp = std::max(ramp, slopeAt(j));
        if (ramp < 15) continue;
        size_t up = i;
        while (up > 0 && slopeAt(up) > 5) --up;
        // Two units a point: a foot 16 points back makes a ramp of 32 and counts, 14 points back
        // makes 28 and doesn't.
        if ((i - up) * 2 < 30) continue;  // a roller, not a kicker
        out.push_back({up, i, ramp});
    }
    return out;
}
