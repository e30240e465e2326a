// The built program records its runs and plays them again: the same dumps
// frame for frame (positions, scores, the stopped clock), a second run as
// exactly as a first, headless from the command line, nothing of the
// player's written while watching, ten recent runs and the best one kept,
// and a replay that cannot be played refused with its line.
#include <numbers>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include <gmock/gmock.h>

#include "program_runner.h"
#include "support/data_folders.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using support::ScratchData;

namespace {

// The key codes that the script's "key" command takes.
constexpr int kEnter = 28, kEscape = 1, kDown = 208, kSpeed = 42, kRight = 205;
// The order matters: Rows() compares a dump from inMenu onwards, so runSerial stands before it and
// stays out of the comparison. A field that may differ between recording and watching belongs in
// front of inMenu too.
const char* const kFields = "runSerial inMenu menuScreen riderX riderY riderZ speed ang turnchar lookYaw clockSeconds "
                            "clockMinutes trickScore killScore health currentAnim airborne raceFinished finishTime";

// bluebird's own course and gate, the start moved to some 400 units before
// the gate: a run is a few seconds long.
std::string SprintLevel() {
    std::string text = support::ReadFile(support::GeneratedDataFolder() + "Levels/bluebird.lvl");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    auto record = [](const std::string& line) {
        std::vector<double> v;
        std::istringstream s(line);
        for (std::string item; std::getline(s, item, ',');) v.push_back(std::stod(item));
        return v;
    };
    // A section is its heading, a count and then its records, so the gate's record is two lines
    // below its heading and the path nodes start two lines below theirs.
    size_t gate = std::find(lines.begin(), lines.end(), "\"< FINISH >\"") - lines.begin();
    size_t nodes = std::find(lines.begin(), lines.end(), "\"< PATHNODES >\"") - lines.begin();
    EXPECT_LT(gate, lines.size());
    EXPECT_LT(nodes, lines.size());
    double gateZ = record(lines[gate + 2])[2];
    std::vector<double> best;
    for (int k = 0, n = std::stoi(lines[nodes + 1]); k < n; ++k) {
        std::vector<double> node = record(lines[nodes + 2 + static_cast<size_t>(k)]);
        // Keeps the node whose z is nearest to 420 units before the gate. With the gate at 10000
        // the target is 9580, and of nodes at 9500 and 9600 the second wins, 20 away against 80.
        // Starting on a node puts the rider on the course.
        if (best.empty() || std::fabs(node[1] - (gateZ - 420)) < std::fabs(best[1] - (gateZ - 420))) best = node;
    }
    std::ostringstream start;
    // The default of six digits would cut a position such as 12345.67 to 12345.7.
    start.precision(8);
    // The node's angle is turned into the start's by taking it from a quarter turn: a node at 0
    // gives a start of 1.5707963.
    start << best[0] << ",200," << best[1] << "," << (std::numbers::pi / 2 - best[2]);
    lines[4] = start.str();
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// A script of `frames` frames dumping kFields each frame, with keys going
// down and up at the frames given.
std::string Script(int frames, const std::multimap<int, std::string>& events) {
    // The first frame runs without a dump, so Script(3, {}) runs three frames and gives two dumps.
    // Events at frame 0, or at `frames` and later, are not sent.
    std::string s = "frames 1\n";
    for (int f = 1; f < frames; ++f) {
        // Events of the same frame go out in the order they were added, before that frame's dump,
        // and the game runs its next frame after them.
        auto range = events.equal_range(f);
        for (auto it = range.first; it != range.second; ++it) s += it->second + "\n";
        s += std::string("dump ") + kFields + "\nframes 1\n";
    }
    return s + "quit\n";
}

// Adds both halves of a key press: Press(&e, kSpeed, 25, 10) puts it down at frame 25 and up at
// 35. The script must be longer than frame + hold, or the key stays down to its end.
void Press(std::multimap<int, std::string>* events, int code, int frame, int hold = 3) {
    events->emplace(frame, "key " + std::to_string(code) + " down");
    events->emplace(frame + hold, "key " + std::to_string(code) + " up");
}

// One dumped frame. The parsed members are for finding runs and menus; the comparison of two runs
// uses the raw text in rest, so a difference in the last digit counts.
struct Row {
    int serial = 0;
    bool inMenu = false;
    std::string menuScreen;
    bool finished = false;
    std::string rest;  // the dump past its frame and run number, byte for byte
};

std::vector<Row> Rows(const std::string& out) {
    std::vector<Row> rows;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        Row r;
        r.serial = j.at("runSerial").get<int>();
        r.inMenu = j.at("inMenu").get<bool>();
        r.menuScreen = j.at("menuScreen").get<std::string>();
        r.finished = j.at("raceFinished").get<bool>();
        size_t at = line.find(",\"inMenu\"");
        r.rest = line.substr(at);
        rows.push_back(r);
    }
    return rows;
}

// Drops the menu frames, which depend on when keys were pressed in the session and not on the
// ride.
std::vector<Row> RunRows(const std::vector<Row>& rows, int serial) {
    std::vector<Row> run;
    for (const Row& r : rows)
        if (r.serial == serial && !r.inMenu) run.push_back(r);
    return run;
}

// Each test gets its own data folder with the short course in it and an empty user folder.
// Record() plays and leaves its replays in that folder, Kept() finds them, and Watch() starts a
// second process on one of them.
class ReplayProgram : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_unique<ScratchData>("replay-program");
        data->Replace("Levels/sprint.lvl", SprintLevel());
        user = support::FreshFolder("replay-program-user");
    }
    void TearDown() override { fs::remove_all(user); }

    GameRun Record(const std::string& script, const std::string& args = "--level sprint.lvl --seed 5") {
        return RunProgram(FROSTRIKE_BIN, data->Folder(), script, "--user-dir " + user + " " + args);
    }
    // The seed differs from the 5 used for recording, so a matching ride has to come from the
    // seeds in the replay. The caller names the user folder, which keeps a watcher's files apart
    // from the recorder's.
    GameRun Watch(const std::string& replay, const std::string& script, const std::string& watcher) {
        return RunProgram(FROSTRIKE_BIN, data->Folder(), script, "--user-dir " + watcher + " --seed 11 --replay " + replay);
    }
    std::vector<std::string> Kept(const std::string& prefix) const {
        std::vector<std::string> names;
        // With the error code a missing Replays folder gives an empty list instead of an
        // exception.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(user + "Replays", ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0) names.push_back(e.path().string());
        // A folder is listed in no particular order. The recent names sort as the runs ended, so
        // after this index 0 is the oldest run.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<ScratchData> data;
    std::string user;
};

// Two runs: the first rides straight through the gate; Retry; the second
// steers a little and lands elsewhere; Main menu.
std::multimap<int, std::string> TwoRuns() {
    std::multimap<int, std::string> e;
    Press(&e, kSpeed, 25, 10);
    // The frames fit the length of the short course: the ride begun at 25 must be over and its
    // results shown by 116, or the Enter lands in the ride.
    Press(&e, kEnter, 116);  // Retry, once the results stand
    Press(&e, kSpeed, 150, 16);
    Press(&e, kRight, 150, 6);
    // Three presses of Down lead from the first item to Main menu. Each is let go after two
    // frames, so the next counts as a new press.
    for (int f : {230, 238, 246}) Press(&e, kDown, f, 2);
    Press(&e, kEnter, 256);  // Main menu
    return e;
}

TEST_F(ReplayProgram, ARecordedRunPlaysBackTheSameDumpsByteForByteASecondRunToo) {
    GameRun recorded = Record(Script(300, TwoRuns()));
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    std::vector<Row> rows = Rows(recorded.out);
    std::vector<std::string> recent = Kept("recent-");
    ASSERT_EQ(recent.size(), 2u) << "both finished runs are kept";
    for (int serial : {1, 2}) {
        SCOPED_TRACE("run " + std::to_string(serial));
        std::vector<Row> run = RunRows(rows, serial);
        // The finish's place in the recorded run, needed below to tell a whole playback from one
        // that stopped early.
        size_t finish = std::find_if(run.begin(), run.end(), [](const Row& r) { return r.finished; }) - run.begin();
        ASSERT_LT(finish, run.size()) << "the run crossed the gate";
        std::string watcher = support::FreshFolder("replay-watcher");
        // The script sends no keys, so all the riding comes from the replay.
        GameRun watched = Watch(recent[static_cast<size_t>(serial - 1)], Script(200, {}), watcher);
        fs::remove_all(watcher);
        ASSERT_EQ(watched.status, 0) << watched.err;
        // The replay's run is the watching program's first; its first frame is
        // the recorded run's first, a frame sooner or later in the session.
        std::vector<Row> played = RunRows(Rows(watched.out), 1);
        // Allows the replay to begin up to two frames late by looking for the recorded run's first
        // frame among the first three played.
        size_t start = 0;
        while (start < 3 && start < played.size() && played[start].rest != run[0].rest) ++start;
        ASSERT_LT(start, 3u) << "the replay starts where the run started";
        size_t same = 0;
        while (start + same < played.size() && same < run.size() && played[start + same].rest == run[same].rest) ++same;
        // Every frame the replay played is the recorded one, the finish among them.
        EXPECT_EQ(start + same, played.size()) << "first difference:\n  recorded "
                                               << (same < run.size() ? run[same].rest : "") << "\n  played   "
                                               << (start + same < played.size() ? played[start + same].rest : "");
        // The comparison above ends where the replay ends, so a replay that stopped after a few
        // right frames would pass it; this one asks for the finish as well.
        EXPECT_GT(same, finish) << "the replay went past the finish";
    }
}

TEST_F(ReplayProgram, HeadlessWithoutAScriptAReplayPlaysAndTheProgramEnds) {
    // 120 frames cover the first ride and the press of Retry at 116, which is enough for one kept
    // replay.
    ASSERT_EQ(Record(Script(120, TwoRuns())).status, 0);
    std::vector<std::string> recent = Kept("recent-");
    ASSERT_FALSE(recent.empty());
    std::string command = std::string(FROSTRIKE_BIN) + " --headless --data " + data->Folder() + " --user-dir " + user +
                          " --replay " + recent[0] + " > /dev/null 2>&1";
    // system() gives a wait status, not the exit code, so it has to be taken apart with the W
    // macros.
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    command = std::string(FROSTRIKE_BIN) + " --headless --data " + data->Folder() + " --user-dir " + user +
              " > /dev/null 2>&1";
    raw = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2) << "headless needs a script or a replay";
}

TEST_F(ReplayProgram, AReplayThatCannotBePlayedIsRefusedWithItsLine) {
    ASSERT_EQ(Record(Script(120, TwoRuns())).status, 0);
    std::vector<std::string> recent = Kept("recent-");
    ASSERT_FALSE(recent.empty());
    const std::string good = support::ReadFile(recent[0]);
    struct Refusal {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"a damaged hook", [&] {
             // Looks for an empty hook after the "hooks" line, so a match in the head or the
             // record cannot be taken by mistake.
             std::string t = good;
             size_t at = t.find("\n.\n", t.find("\nhooks "));
             return t.replace(at, 3, "\n+999\n");
         }(), [&] {
             size_t at = good.find("\n.\n", good.find("\nhooks "));
             return "line " + std::to_string(std::count(good.begin(), good.begin() + static_cast<long>(at) + 1, '\n') + 1) +
                    ": bad key \"+999\"";
         }()},
        {"another format", "frostrike replay 7\n" + good.substr(good.find('\n') + 1), "line 1: a replay of format 7"},
        {"a missing level", [&] {
             std::string t = good;
             return t.replace(t.find("\"sprint.lvl\""), 12, "\"gone.lvl\"");
         }(), "line 2: the level \"gone.lvl\" is not in Levels"},
        {"an unknown record field", [&] {
             std::string t = good;
             // Puts the unknown field in front of the first state line and keeps that line, so the
             // name is the single thing wrong.
             return t.replace(t.find("\nstate "), 7, "\nstate noSuchField 3\nstate ");
         }(), "\"noSuchField\" is no field a replay sets"},
    };
    for (const Refusal& c : cases) {
        std::string file = user + "refused.replay";
        support::WriteFile(file, c.text);
        // A script is given, so the refusal does not end the program and the exit status stays 0.
        // Without one, as below, the same kind of refusal gives 1.
        GameRun run = Watch(file, "frames 60\nquit\n", user);
        EXPECT_EQ(run.status, 0) << c.what << ": with a script the game goes on to its menu";
        EXPECT_THAT(run.err, HasSubstr("refused.replay")) << c.what;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.what;
        EXPECT_THAT(run.err, HasSubstr("the replay is not played")) << c.what;
    }
    // The level changed since: the gate moved.
    std::string level = SprintLevel();
    // The heading and its count are fifteen characters, so replacing sixteen also turns the first
    // character of the gate's record into a 1. The replay itself is untouched; its stored level
    // check no longer fits.
    data->Replace("Levels/sprint.lvl", level.replace(level.find("\"< FINISH >\"\n1\n"), 16, "\"< FINISH >\"\n1\n1"));
    // The order of the redirections counts: errors go to the pipe first, then the normal output is
    // thrown away.
    std::string command = std::string(FROSTRIKE_BIN) + " --headless --data " + data->Folder() + " --user-dir " + user +
                          " --replay " + recent[0] + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string err;
    char buf[512];
    while (pipe && std::fgets(buf, sizeof buf, pipe)) err += buf;
    int raw = pipe ? pclose(pipe) : -1;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << "headless with nothing else to do";
    EXPECT_THAT(err, HasSubstr("line 3: the level \"sprint.lvl\" has changed since the run was recorded"));
}

TEST_F(ReplayProgram, TheTenMostRecentRunsAndTheBestOneAreKept) {
    // Twelve runs through the gate, Retry after each.
    std::multimap<int, std::string> e;
    int f = 25;
    for (int run = 0; run < 12; ++run) {
        // Holding the key for 8 to 12 frames makes the runs differ, so there is a best one to
        // pick.
        Press(&e, kSpeed, f, 8 + run % 5);
        // Retry comes 90 frames after the start key and the next ride 35 frames after that, which
        // leaves time for the results to appear and the new run to begin.
        Press(&e, kEnter, f + 90);
        f += 125;
    }
    GameRun recorded = Record(Script(f + 20, e));
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    std::vector<std::string> recent = Kept("recent-"), best = Kept("best-");
    EXPECT_EQ(recent.size(), 10u);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(fs::path(best[0]).filename().string(), "best-sprint-normal.replay");
    // The best run's time is the record's.
    std::string records = support::ReadFile(user + "records.txt");
    std::string bestText = support::ReadFile(best[0]);
    // Skips the fifteen characters of "ended finished " to reach the time.
    std::string time = bestText.substr(bestText.find("ended finished ") + 15);
    time = time.substr(0, time.find('\n'));
    char shown[16];
    // The records file shows hundredths and the replay may hold more digits, so the time is
    // rounded the same way before it is looked for.
    std::snprintf(shown, sizeof shown, "%.2f", std::stod(time));
    EXPECT_THAT(records, HasSubstr(std::string("\"sprint.lvl\" normal time ") + shown + " "));
    // The oldest two went: the names sort as the runs ended.
    std::vector<Row> rows = Rows(recorded.out);
    // Retry after the twelfth finish has already started another run, which is not finished and so
    // is not among the kept ones.
    EXPECT_EQ(rows.back().serial, 13) << "twelve runs and the thirteenth begun";
}

TEST_F(ReplayProgram, WatchingAReplayWritesNothingOfThePlayersAndReplayComesBackToTheResults) {
    // A run finished, watched again from the results (Replay, the third
    // item), then Main menu from the results that come back.
    std::multimap<int, std::string> e;
    Press(&e, kSpeed, 25, 10);
    for (int fr : {116, 124}) Press(&e, kDown, fr, 2);
    Press(&e, kEnter, 132);
    // The replay plays from about frame 160 and the results come back after it.
    for (int fr : {330, 338, 346}) Press(&e, kDown, fr, 2);
    Press(&e, kEnter, 356);
    GameRun recorded = Record(Script(420, e));
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    std::vector<Row> rows = Rows(recorded.out);
    int resultsShown = 0;
    // Counts the changes into the results screen, not the frames spent in it, so a screen that
    // stands for many frames counts once.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].menuScreen == "Results" && rows[i - 1].menuScreen != "Results") ++resultsShown;
    EXPECT_EQ(resultsShown, 2) << "the results, then the same results after the replay";
    EXPECT_TRUE(rows.back().inMenu) << "Main menu";
    EXPECT_EQ(Kept("recent-").size(), 1u) << "watching keeps no replay of its own";
    // A quit run, whose pause menu writes the preferences, watched elsewhere.
    std::multimap<int, std::string> q;
    Press(&q, kSpeed, 25, 4);
    Press(&q, kEscape, 40);
    for (int fr : {60, 68}) Press(&q, kDown, fr, 2);
    Press(&q, kEnter, 76);  // Quit
    // Clears the replay kept from the finished run, so the one found next can only be the quit
    // run's.
    fs::remove_all(user + "Replays");
    ASSERT_EQ(Record(Script(130, q)).status, 0);
    std::vector<std::string> quit = Kept("recent-");
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_THAT(support::ReadFile(quit[0]), HasSubstr("\nended quit\n"));
    std::string watcher = support::FreshFolder("replay-watcher-files");
    // Put there before the watching starts and compared byte for byte afterwards, so even saving
    // the same settings in another layout would show.
    const std::string preferences = "0,0,\"/nowhere\"\n57,42,203,205,88,25,44,45,46,47,48,49\n0.002,1,0.3,2500,#FALSE#,#TRUE#,#TRUE#\n";
    support::WriteFile(watcher + "preferences.txt", preferences);
    support::WriteFile(watcher + "records.txt", "\"sprint.lvl\" normal time 99.00 2026-01-01\n");
    // The script outlasts the ride recorded up to Quit at frame 76, so the end of the replay is
    // reached while the files are being watched.
    GameRun watched = Watch(quit[0], "frames 150\nquit\n", watcher);
    EXPECT_EQ(watched.status, 0) << watched.err;
    EXPECT_EQ(support::ReadFile(watcher + "preferences.txt"), preferences);
    EXPECT_EQ(support::ReadFile(watcher + "records.txt"), "\"sprint.lvl\" normal time 99.00 2026-01-01\n");
    EXPECT_FALSE(fs::exists(watcher + "Replays")) << "and keeps no replay";
    fs::remove_all(watcher);
}

}  // namespace
