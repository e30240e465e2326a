/*
 * Keeps replays as text files and reads them back, telling recent runs from best runs by file name
 * alone. KeepReplay writes the new text first and trims the recent files afterwards, while
 * KeptReplays lists the folder from the file heads. A replay to be watched goes through
 * LoadReplay, which reads and parses the whole file and then has CheckReplay compare it with the
 * present level and record fields. No list is held in memory, so the folder is the only state
 * these functions share.
 */
#include "race/replay_store.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "engine/context.h"
#include "engine/file_bytes.h"
#include "state/game_state.h"
#include "state/replace_file.h"
#include "race/run_replay.h"
#include "state/state_fields.h"
#include "state/user_files.h"

namespace fs = std::filesystem;

namespace {

const char* const kFolder = "Replays";
constexpr size_t kRecentKept = 10;
// A replay of five hours of play stays below this.
constexpr size_t kLargestReplay = 256u << 20;
// Its head is far shorter.
constexpr size_t kHeadRead = 256u << 10;

std::string FolderPath() { return eng::ResolvePath(UserFilePath(std::string(kFolder) + "/")); }

bool IsRecent(const std::string& name) { return name.rfind("recent-", 0) == 0 && name.size() > 7; }
bool IsBest(const std::string& name) { return name.rfind("best-", 0) == 0; }
// Both the ending and a known prefix are required, so KeptReplays does not open other files in the
// folder.
bool IsReplayName(const std::string& name) {
    return name.size() > 7 && name.substr(name.size() - 7) == ".replay" && (IsRecent(name) || IsBest(name));
}

// For "bluebird.lvl" and "normal" this gives "best-bluebird-normal.replay". KeepReplay and
// BestReplayPath both take the name from here; if they differed, a saved best would not be found.
std::string BestName(const std::string& course, const std::string& difficulty) {
    return "best-" + ReplayCourseStem(course) + "-" + difficulty + ".replay";
}

// With `head` set, `limit` is how much of the start to read; otherwise it bounds the whole file.
// On failure `problem` is set and `text` stays as it was.
bool ReadText(const std::string& path, size_t limit, bool head, std::string* text, std::string* problem) {
    std::vector<uint8_t> bytes;
    eng::FileRead read = head ? eng::ReadFileHead(path, &bytes, limit) : eng::ReadFileBytes(path, &bytes, limit);
    if (read != eng::FileRead::kRead) {
        *problem = eng::FileReadProblem(read, path, limit);
        return false;
    }
    text->assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

// The folder part goes first, then the ending, then other characters become underscores:
// "Levels\blue bird.lvl" gives "blue_bird". An empty course gives "course", so a file name built
// from it still has a stem.
std::string ReplayCourseStem(const std::string& course) {
    std::string stem = course;
    size_t slash = stem.find_last_of("\\/");
    if (slash != std::string::npos) stem = stem.substr(slash + 1);
    if (stem.size() > 4 && (stem.substr(stem.size() - 4) == ".lvl" || stem.substr(stem.size() - 4) == ".LVL"))
        stem.resize(stem.size() - 4);
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
    return stem.empty() ? "course" : stem;
}

std::string KeepReplay(const std::string& text, const ReplayFile& head, bool best) {
    // The x stands for a file name, so that the writable folder can be found as its parent.
    std::string folder = eng::ResolvePath(WritableUserFilePath(std::string(kFolder) + "/x"));
    folder = fs::path(folder).parent_path().string();
    std::error_code error;
    fs::create_directories(folder, error);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Names sort in the order the runs ended: the time, then a count within its second.
    std::string name;
    // Two runs ending in the same second get -01 and -02. If all 99 counts are taken, the last
    // name stands and its file is replaced.
    for (int n = 1; n < 100; ++n) {
        char count[16];  // room for any int: the compiler cannot always see n stays below 100
        std::snprintf(count, sizeof count, "-%02d", n);
        name = std::string("recent-") + stamp + count + ".replay";
        if (!fs::exists(fs::path(folder) / name, error)) break;
    }
    std::string path = (fs::path(folder) / name).string(), problem;
    if (!ReplaceFile(path, text, &problem)) {
        eng::Warn("Replays/" + name + ": " + problem);
        return "";
    }
    // The best is a second full copy, so trimming the recent files does not touch it. A failure
    // here only warns, because the recent replay is already written.
    if (best) {
        std::string bestPath = (fs::path(folder) / BestName(head.level, head.difficulty)).string();
        if (!ReplaceFile(bestPath, text, &problem)) eng::Warn("Replays/" + BestName(head.level, head.difficulty) + ": " + problem);
    }
    // The oldest recent ones beyond ten go; names sort by their time.
    std::vector<std::string> recent;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (IsRecent(entry.path().filename().string())) recent.push_back(entry.path().filename().string());
    std::sort(recent.begin(), recent.end());
    // With 12 recent files the first two go. A name leaves the list even when its file cannot be
    // removed, so the loop ends.
    while (recent.size() > kRecentKept) {
        fs::remove(fs::path(folder) / recent.front(), error);
        recent.erase(recent.begin());
    }
    return UserFilePath(std::string(kFolder) + "/" + name);
}

std::vector<KeptReplay> KeptReplays() {
    std::vector<KeptReplay> kept;
    std::error_code error;
    std::string folder = FolderPath();
    if (!fs::is_directory(folder, error)) return kept;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (!IsReplayName(name)) continue;
        KeptReplay r;
        r.name = name;
        r.best = IsBest(name);
        r.path = UserFilePath(std::string(kFolder) + "/" + name);
        std::string text, problem;
        // A file that cannot be read, or whose head does not parse, is left out without a warning.
        if (!ReadText(entry.path().string(), kHeadRead, true, &text, &problem)) continue;
        if (!ReadReplayHeader(text, name, &r.head, &problem)) continue;
        kept.push_back(std::move(r));
    }
    // Recent names carry their time, so descending order puts the newest first; best names carry
    // none and go in ascending order.
    std::sort(kept.begin(), kept.end(), [](const KeptReplay& a, const KeptReplay& b) {
        if (a.best != b.best) return !a.best;
        return a.best ? a.name < b.name : a.name > b.name;
    });
    return kept;
}

std::string BestReplayPath(const std::string& course, const std::string& difficulty) {
    std::string path = UserFilePath(std::string(kFolder) + "/" + BestName(course, difficulty));
    std::error_code error;
    return fs::is_regular_file(eng::ResolvePath(path), error) ? path : "";
}

// `check` is written only on success, so a caller must test the result before using it.
bool CurrentLevelCheck(const std::string& level, uint64_t* check) {
    std::string path = eng::ResolvePath(G().dataPath + "Levels\\" + level), text, problem;
    if (!ReadText(path, 4u << 20, false, &text, &problem)) return false;
    *check = LevelCheck(text);
    return true;
}

bool CheckReplay(const ReplayFile& replay, const std::string& shownName, std::string* problem) {
    uint64_t check = 0;
    if (!CurrentLevelCheck(replay.level, &check)) {
        *problem = shownName + " line " + std::to_string(replay.levelLine) + ": the level \"" + replay.level +
                   "\" is not in Levels";
        return false;
    }
    if (check != replay.levelCheck) {
        *problem = shownName + " line " + std::to_string(replay.checkLine) + ": the level \"" + replay.level +
                   "\" has changed since the run was recorded";
        return false;
    }
    // Every record line must be one this game sets: tried on a record of its own.
    auto scratch = std::make_unique<GameState>();
    // The lines are tried with the same ReplayCarries filter that playback applies them with, and
    // the first one that fails ends the check.
    for (size_t i = 0; i < replay.state.size(); ++i) {
        std::string error;
        if (!ApplyRecordLine(*scratch, replay.state[i], ReplayCarries, &error)) {
            int line = i < replay.stateLines.size() ? replay.stateLines[i] : 0;
            *problem = shownName + " line " + std::to_string(line) + ": " + error;
            return false;
        }
    }
    return true;
}

// `replay` is filled before CheckReplay runs, so after a false return it may hold a parsed replay
// that does not fit the present level.
bool LoadReplay(const std::string& path, ReplayFile* replay, std::string* problem) {
    std::string shown = fs::path(path).filename().string(), text, why;
    if (!ReadText(eng::ResolvePath(path), kLargestReplay, false, &text, &why)) {
        *problem = "replay " + shown + ": " + why;
        return false;
    }
    if (!ReadReplayText(text, "replay " + shown, replay, problem)) return false;
    return CheckReplay(*replay, "replay " + shown, problem);
}
