// The guard of the game's behaviour: every shipped course ridden headless by
// the benchmarks' fixed ride (bench/ride.h: speed, steering, jumps and grabs,
// uzi bursts, the aim sweeping) for ten seconds of game time, and what the
// ride did compared with the digests stored in tests/guard/ride_digests.txt:
// every second, one digest each of the record (every value field, as `dump`
// writes it), the 2D draws, the 3D renders (what was drawn, where, in which
// view) and the sound calls of that second. A restructure of the code must
// leave every digest as it is.
//
// A change that is meant to change what a ride does (a course's recipe, a
// rule, a picture) updates the digests on purpose, and commits the file with
// the change:
//
//     cmake --build build --target ride_guard_tests data && build/tests/guard/ride_guard_tests --update
//
// A failure names the course, the first second that differs and which of the
// four parts differs, so a restructure that changed behaviour shows where.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/world.h"
#include "frame/frame_steps.h"
#include "state/game_state.h"
#include "frame/startup.h"
#include "state/state_fields.h"
#include "ride.h"
#include "support/data_folders.h"
#include "support/game_boot.h"
#include "support/rendered_place.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 300;           // ten seconds at 30 frames a second
constexpr int kFramesPerDigest = 30;   // a digest line every second
constexpr double kFrameMs = 1000.0 / 30;

bool& UpdateDigests() {
    static bool update = false;
    return update;
}

// FNV-1a, 64 bits: small, and the same on every machine.
class Digest {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ULL;
    }
    template <class T>
    void Value(const T& v) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Vec(const Vector& v) {
        Value(v.x);
        Value(v.y);
        Value(v.z);
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016" PRIx64, hash_);
        return text;
    }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The record's value fields, by name: engine objects are left out, since
// their ids follow the order objects are made in, which a restructure may
// change, and so is the order of the fields in the record (its parts).
std::vector<std::string> ValueFields() {
    std::vector<std::string> fields = ValueFieldNames();
    std::sort(fields.begin(), fields.end());
    return fields;
}

// Paths of this machine and this run read the same everywhere.
std::string Placed(std::string text, const std::string& scratch) {
    const std::string generated = support::GeneratedDataFolder();
    for (const auto& [folder, shown] : {std::pair{scratch, std::string("<scratch>/")},
                                        std::pair{generated, std::string("<data>/")}}) {
        for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at + shown.size()))
            text.replace(at, folder.size(), shown);
    }
    return text;
}

struct Second {
    std::string record, draws, renders, sounds;
    bool operator==(const Second&) const = default;
};

class RideDigests {
public:
    explicit RideDigests(std::string scratch) : scratch_(std::move(scratch)) {}

    void AfterFrame() {
        const eng::FrameRecord& frame = eng::LastFrame();
        for (const eng::Draw2D& d : frame.draws) {
            draws_.Value(d.kind);
            draws_.Text(Placed(d.texture, scratch_));
            for (float v : {d.x1, d.y1, d.x2, d.y2, d.radius}) draws_.Value(v);
            for (int32_t c : d.colors) draws_.Value(c);
            for (float v : d.uv) draws_.Value(v);
            draws_.Value(d.segments);
            draws_.Value(d.filled);
            draws_.Text(Placed(d.text, scratch_));
        }
        const eng::World& world = eng::TheWorld();
        renders_.Vec(world.camera.position);
        renders_.Vec(world.camera.forward);
        renders_.Vec(world.camera.up);
        for (const eng::ViewChange& v : frame.views) {
            renders_.Value(v.firstRender);
            renders_.Value(v.fovDegrees);
            renders_.Value(v.farPlane);
        }
        for (const eng::Draw3D& r : frame.renders) {
            renders_.Value(r.kind);
            renders_.Text(Placed(r.name, scratch_));  // the terrain is named by its file
            const auto [place, actor] = support::PlaceOf(r);
            if (actor) {
                renders_.Value(actor->animation);
                renders_.Value(actor->frame);
            }
            if (place) {
                renders_.Vec(place->position);
                renders_.Vec(place->rotation);
                renders_.Vec(place->scale);
            }
        }
        for (const eng::SoundCall& call : eng::TakeSoundCalls()) {
            sounds_.Text(call.object);
            sounds_.Text(call.operation);
            for (double a : call.args) sounds_.Value(a);
            sounds_.Text(Placed(call.text, scratch_));
        }
    }

    Second EndSecond() {
        for (const std::string& field : ValueFields()) {
            std::string json, error;
            if (!DumpField(G(), field, std::nullopt, &json, &error)) ADD_FAILURE() << field << ": " << error;
            record_.Text(field);
            record_.Text(Placed(json, scratch_));
        }
        Second second{record_.Hex(), draws_.Hex(), renders_.Hex(), sounds_.Hex()};
        record_ = draws_ = renders_ = sounds_ = Digest{};
        return second;
    }

private:
    std::string scratch_;
    Digest record_, draws_, renders_, sounds_;
};

std::vector<Second> Ride(const std::string& course) {
    support::ScratchData data("guard-" + course);
    support::StartRunOver(data.Folder(), course, kFrameMs);
    BeginRunLoop();
    RideDigests digests(data.Folder());
    eng::TakeSoundCalls();  // the start-up's own calls are the program's, not the ride's
    std::vector<Second> seconds;
    for (int frame = 0; frame < kFrames; ++frame) {
        bench::ApplyRide(frame);
        EXPECT_TRUE(RunFrame()) << course << ": the ride left the run at frame " << frame;
        digests.AfterFrame();
        if ((frame + 1) % kFramesPerDigest == 0) seconds.push_back(digests.EndSecond());
    }
    eng::ResetForTests();
    return seconds;
}

std::vector<std::string> ShippedCourses() {
    std::vector<std::string> courses;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(support::GeneratedDataFolder() + "Levels", error))
        if (entry.is_regular_file() && entry.path().extension() == ".lvl")
            courses.push_back(entry.path().filename().string());
    std::sort(courses.begin(), courses.end());
    return courses;
}

// The stored file: "course second record draws renders sounds", a line a second.
using DigestFile = std::map<std::string, std::vector<Second>>;

DigestFile ReadDigests() {
    DigestFile file;
    std::ifstream in(FROSTRIKE_GUARD_DIGESTS);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string course;
        int second = 0;
        Second s;
        if (words >> course >> second >> s.record >> s.draws >> s.renders >> s.sounds) file[course].push_back(s);
    }
    return file;
}

void WriteDigests(const DigestFile& file) {
    std::ofstream out(FROSTRIKE_GUARD_DIGESTS, std::ios::trunc);
    out << "# What the guard's ride of each shipped course did, a line a second of game time:\n"
           "# course, second, then digests of the record, the 2D draws, the 3D renders and the sounds.\n"
           "# Written by `ride_guard_tests --update` (tests/guard/ride_guard_test.cpp); never by hand.\n";
    for (const auto& [course, seconds] : file)
        for (size_t i = 0; i < seconds.size(); ++i)
            out << course << " " << i + 1 << " " << seconds[i].record << " " << seconds[i].draws << " "
                << seconds[i].renders << " " << seconds[i].sounds << "\n";
}

std::string Differing(const Second& stored, const Second& now) {
    std::string parts;
    auto add = [&parts](bool differs, const char* part) {
        if (differs) parts += parts.empty() ? part : std::string(", ") + part;
    };
    add(stored.record != now.record, "the record");
    add(stored.draws != now.draws, "the 2D draws");
    add(stored.renders != now.renders, "the 3D renders");
    add(stored.sounds != now.sounds, "the sounds");
    return parts;
}

const char* const kUpdate =
    "if the change is meant to change what a ride does, run `build/tests/guard/ride_guard_tests --update` and "
    "commit tests/guard/ride_digests.txt with it";

class RideGuard : public ::testing::TestWithParam<std::string> {};

TEST_P(RideGuard, TheRideDoesWhatItDidBefore) {
    const std::string course = GetParam();
    std::vector<Second> now = Ride(course);
    ASSERT_EQ(now.size(), static_cast<size_t>(kFrames / kFramesPerDigest));
    if (UpdateDigests()) return;  // written once every course has ridden (main)
    DigestFile stored = ReadDigests();
    auto found = stored.find(course);
    ASSERT_NE(found, stored.end()) << course << " has no stored digests; " << kUpdate;
    ASSERT_EQ(found->second.size(), now.size()) << course << ": the stored digests are of another ride; " << kUpdate;
    for (size_t i = 0; i < now.size(); ++i) {
        if (!(found->second[i] == now[i])) {
            ADD_FAILURE() << course << " rides differently from second " << i + 1 << " on ("
                          << Differing(found->second[i], now[i]) << "); " << kUpdate;
            return;
        }
    }
}

TEST(RideGuardFile, HoldsTheShippedCoursesOnly) {
    if (UpdateDigests()) return;
    std::vector<std::string> shipped = ShippedCourses();
    for (const auto& [course, seconds] : ReadDigests())
        EXPECT_NE(std::find(shipped.begin(), shipped.end(), course), shipped.end())
            << course << " is no longer shipped; " << kUpdate;
}

INSTANTIATE_TEST_SUITE_P(Courses, RideGuard, ::testing::ValuesIn(ShippedCourses()), [](const auto& info) {
    std::string name = info.param.substr(0, info.param.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--update") == 0) UpdateDigests() = true;
    if (!UpdateDigests()) return RUN_ALL_TESTS();
    DigestFile file;
    for (const std::string& course : ShippedCourses()) {
        std::printf("riding %s\n", course.c_str());
        file[course] = Ride(course);
    }
    WriteDigests(file);
    std::printf("%zu courses written to %s\n", file.size(), FROSTRIKE_GUARD_DIGESTS);
    return 0;
}
