// The first frames of a run, on a flat course with one enemy far away: the
// enemy model sets stand wherever they were left (at the origin at program
// start, or on the course played before) until they are first placed, and
// there they must not knock the rider over.
#include <cstring>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "frame/frame.h"
#include "world/world.h"
#include "scratch_data.h"

namespace {

// A 64 x 64 height map of level snow.
std::string FlatMap() {
    std::string map = "HMI1";
    for (uint32_t v : {64u, 64u, 0u}) map.append(reinterpret_cast<const char*>(&v), 4);
    return map + std::string(64 * 64 * 4, '\0');
}

// The start 2 above the snow at (x, z), heading along +x; one enemy at (1100, 1100).
std::string FlatCourse(int x, int z) {
    const std::string at = std::to_string(x) + "," + std::to_string(z);
    return "\"flat\"\r\n1.0\r\n1\r\n#FALSE#\r\n" + std::to_string(x) + ",2," + std::to_string(z) +
           ",0\r\n\"< ENEMIES >\"\r\n1\r\n1100,0,1100,0,0,0\r\n\"< PATHNODES >\"\r\n2\r\n" + at +
           ",0\r\n1000,500,0\r\n\"< END >\"\r\n";
}

struct Done {};

// Runs the loaded course for `frames` frames; the rider's animation and
// health after each.
std::vector<std::pair<std::string, float>> Ride(int frames) {
    std::vector<std::pair<std::string, float>> seen;
    eng::SetFrameHook([&] {
        if (!G().inMenu) seen.emplace_back(G().currentAnim, G().health);
        if (static_cast<int>(seen.size()) >= frames) throw Done{};
    });
    EXPECT_THROW(RunGameLoop(), Done);
    eng::SetFrameHook(nullptr);
    return seen;
}

TEST(RunStart, TheEnemySetsTakeNoPartInPlayBeforeTheyArePlaced) {
    ScratchData data("run-start");
    data.Replace("Maps/flat.hmi", FlatMap());
    data.Replace("Maps/flatHUD.dds", data.Read("Maps/bluebirdHUD.dds"));
    const struct {
        const char* what;
        int x, z;
        const char* before;  // a course ridden first, "" for none
    } cases[] = {
        {"the first run of the program", 500, 500, ""},
        {"a start on the origin, where the sets stand at first", 0, 0, ""},
        {"a run after one on another course", 500, 500, "bluebird.lvl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data.Replace("Levels/flat.lvl", FlatCourse(c.x, c.z));
        StartGameOver(data.Folder());
        auto& g = G();
        if (*c.before) {
            g.levelFile = c.before;
            g.inMenu = false;
            ResetRun();
            LoadLevel();
            Ride(60);
            LoadLevel();  // the menu level, as after every run
        }
        g.levelFile = "flat.lvl";
        g.inMenu = false;
        ResetRun();
        LoadLevel();
        const auto seen = Ride(30);
        ASSERT_EQ(seen.size(), 30u);
        for (size_t frame = 0; frame < seen.size(); ++frame) {
            EXPECT_EQ(seen[frame].first, "MainGoing") << "frame " << frame + 1;
            EXPECT_EQ(seen[frame].second, 1.0f) << "frame " << frame + 1;
        }
    }
}

}  // namespace
