/*
 * Walks the folder tree until g.listActive goes false. Each pass presents a frame, lets the mouse
 * and then the keys move the selection, and on Enter acts by the selected row. The shown folder
 * lives in the musicDir listing, the row in g.listSelection. Moving about changes only these;
 * musicFiles, the folder music is played from, follows when the play row is taken.
 */
#include "screens/music_browser.h"

#include "state/file_listing.h"
#include "state/game_state.h"
#include "audio/audio.h"
#include "screens/screens.h"
#include "screens/how_to_play.h"
#include "screens/key_labels.h"
#include "screens/list_keys.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_mouse.h"

namespace {

constexpr float kRowsTop = 300, kRowsLeft = 113, kRowsRight = 520;

// Stops at one character so that the root survives: "/music//" becomes "/music", while "/" stays.
std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void ShowFolder(const std::string& folder) {
    auto& g = G();
    Listings().musicDir.SetPath(folder);
    // A row number of the old folder may not exist in the new one, so selection and scroll both
    // return to the first row.
    g.listSelection = kPlayRow;
    g.listTop = kPlayRow;
}

// The shown folder becomes the music folder and a track of it is loaded,
// left unstarted until the volume is previewed.
void PlayShownFolder() {
    auto& g = G();
    // Ends the loop in RunMusicBrowser.
    g.listActive = false;
    Listings().musicFiles.SetPath(Listings().musicDir.Path());
    LoadRandomTrack();
    if (Listings().musicFiles.ListCount() > 0) g.music.SetVolume(g.musicVolume);
}

}  // namespace

std::string ParentFolder(const std::string& folder) {
    std::string path = WithoutTrailingSlashes(folder);
    size_t last = path.find_last_of('/');
    if (last == std::string::npos) return path;  // a relative name has nothing above it here
    // "/music" has its only slash at 0, and cutting there would leave an empty path.
    // "/music/rock/" gives "/music".
    if (last == 0) return "/";
    return path.substr(0, last);
}

std::string SubFolder(const std::string& folder, const std::string& name) {
    // The root already ends in a slash; without this case "/" and "music" would make "//music".
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string FolderLabel(const std::string& folder) {
    std::string path = WithoutTrailingSlashes(folder);
    size_t last = path.find_last_of('/');
    // The root has no last part, so it would otherwise be labelled with an empty text.
    if (path == "/" || last == std::string::npos) return path;
    return path.substr(last + 1);
}

void RunMusicBrowser() {
    auto& g = G();
    FileListing& folders = Listings().musicDir;
    while (g.listActive) {
        PresentWaitingFrame(DrawSoundOptions, g.levelFile.empty());
        TakeMenuScreenshot();
        if (TakeKey(kHelpKey, kKeyDelay)) RunHowToPlayOverMenu();
        // Moves in the browser make no sound, by the mouse as by the keys.
        UpdateListMouse(kPlayRow, folders.ListCount() - 1, kRowsTop, kRowsLeft, kRowsRight, false);
        // Without sub-folders the last row is 0 - 1 = -1, the row that goes up.
        StepListSelection(kPlayRow, folders.ListCount() - 1);
        if (!TakeKey(kKeyEnter, kKeyDelay)) continue;
        if (g.listSelection == kPlayRow) {
            PlayShownFolder();
        } else if (g.listSelection == kUpRow) {
            ShowFolder(ParentFolder(folders.Path()));
        } else {
            ShowFolder(SubFolder(folders.Path(), folders.List(g.listSelection)));
        }
    }
}
