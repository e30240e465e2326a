/*
 * Presents two folders of levels as one list of rows counted from 0: the data folder's levels
 * first, then the player's. The row number alone tells which listing a row belongs to, and the
 * file, the overview and the shown text are all derived from it. Overviews are cached by file name
 * and read again when the file changes.
 */
#include "screens/level_list.h"

#include <filesystem>
#include <map>

#include "engine/context.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/user_files.h"

namespace fs = std::filesystem;

namespace {

const FileListing& DataLevels() { return Listings().levelFiles; }

FileListing& PlayersLevels() {
    static FileListing listing{FileListing::Kind::kFiles, "*.lvl"};
    return listing;
}

// When both folders are the same, a second listing would repeat the levels.
bool PlayersLevelsShown() { return !UserFolderIsDataFolder(); }

// An overview stays good while the file keeps its time and size.
struct Seen {
    fs::file_time_type time;
    uintmax_t size = 0;
    LevelOverview overview;
};

std::map<std::string, Seen>& Overviews() {
    static std::map<std::string, Seen> seen;
    return seen;
}

}  // namespace

std::string PlayersLevelsFolder() {
    // The error code keeps a failing path lookup from throwing.
    std::error_code error;
    fs::path folder = fs::absolute(eng::ResolvePath(UserFolder()), error) / "Levels";
    return folder.lexically_normal().string() + "/";
}

void RefreshPlayersLevels() {
    if (!PlayersLevelsShown()) {
        PlayersLevels().SetPath("");
        return;
    }
    PlayersLevels().SetPath(PlayersLevelsFolder());
}

int LevelListCount() { return DataLevels().ListCount() + PlayersLevels().ListCount(); }

// With 3 data levels and 2 of the player's, rows 3 and 4 are the player's.
bool LevelListIsPlayers(int row) { return row >= DataLevels().ListCount() && row < LevelListCount(); }

// A data level comes back as a bare name, a player's level with its full folder, so equal names in
// both folders stay apart as cache keys.
std::string LevelListFile(int row) {
    if (row < 0 || row >= LevelListCount()) return "";
    if (!LevelListIsPlayers(row)) return DataLevels().List(row);
    return PlayersLevels().Path() + PlayersLevels().List(row - DataLevels().ListCount());
}

const LevelOverview& LevelListOverview(int row) {
    static const LevelOverview kNone;
    std::string file = LevelListFile(row);
    if (file.empty()) return kNone;
    std::error_code error;
    fs::path path = eng::ResolvePath(LevelListIsPlayers(row) ? file : G().dataPath + "Levels/" + file);
    fs::file_time_type time = fs::last_write_time(path, error);
    // A file whose time can't be read counts as size 0.
    uintmax_t size = error ? 0 : fs::file_size(path, error);
    auto it = Overviews().find(file);
    if (it == Overviews().end() || it->second.time != time || it->second.size != size) {
        Seen seen{time, size, ReadLevelOverview(file, LevelListIsPlayers(row))};
        it = Overviews().insert_or_assign(file, std::move(seen)).first;
    }
    return it->second.overview;
}

bool LevelListLoads(int row) {
    if (!LevelListIsPlayers(row)) return true;
    // Dropping the entry forces a fresh read even if time and size are unchanged; references to
    // this row's earlier overview end here.
    Overviews().erase(LevelListFile(row));
    return LevelListOverview(row).problem.empty();
}

std::string LevelListRowText(int row) {
    std::string file = LevelListFile(row);
    std::string name = fs::path(file).filename().string();
    // The ".lvl" ending is not shown.
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : "";
    if (LevelListIsPlayers(row) && !LevelListOverview(row).problem.empty()) return "[!] " + name;
    return name;
}
