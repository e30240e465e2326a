// Volumes and the music folder. The music volume is previewed on the
// playing music while it is changed; the effects keep their volume until
// the screen is accepted.
#include <algorithm>
#include <string>

#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "audio/audio.h"
#include "screens/screens.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_text.h"
#include "screens/music_browser.h"
#include "screens/option_screens.h"
#include "screens/screen_numbers.h"

namespace {

// Compared directly with g.menuChoice, so renumbering an item changes which one the keys, Accept
// and Cancel act on.
enum SoundItem { kEffects = 1, kMusic = 2, kFolder = 3, kAccept = 4, kCancel = 5 };

bool HasMusic() { return Listings().musicFiles.ListCount() > 0; }
// Linear: 0 percent gives -4000, 50 gives -2000 and 100 gives 0.
int32_t PercentToVolume(int percent) { return percent * 40 - 4000; }

void StepPercent(int16_t& percent, int by) {
    // The sum is an int and is clamped before it is narrowed, so a step up from 100 stays at 100.
    percent = static_cast<int16_t>(std::clamp(percent + by, 0, 100));
}

// Sets the player's level but leaves g.musicVolume alone, so Cancel can still go back to it. At 0
// percent the music is paused, and the next step up plays it again.
void PreviewMusic() {
    auto& g = G();
    if (!HasMusic()) return;
    g.music.SetVolume(PercentToVolume(g.musicPercent));
    if (g.musicPercent > 0) {
        g.music.Play();
    } else {
        g.music.Pause();
    }
}

// A new effects volume reaches every effect at once; the board loops take
// theirs from the riding sounds each frame, and the menu sounds keep the
// level they were loaded with.
void ApplyEffectsVolume() {
    auto& g = G();
    int32_t volume = CLng(g.effectsVolume);
    // Generic because the sounds below are a mix of Sound2D and Sound3D; one that does not exist
    // is skipped.
    auto set = [volume](auto& sound) {
        if (sound.Exists()) sound.SetVolume(volume);
    };
    set(g.sndBlower);
    set(g.sndImpact);
    set(g.sndJump);
    set(g.sndPistol);
    set(g.sndUzi);
    set(g.sndCockGun);
    set(g.sndExplode);
    set(g.sndMetalClank);
    set(g.sndLightOut);
    set(g.sndHitHard);
    set(g.sndEnemyPistol);
    set(g.sndEnemyPistolLow);
    set(g.sndAddPoint);
    set(g.sndLowHealth);
    // The wind stays 1500 below the other effects: at 50 percent they get -2000 and the wind
    // -3500.
    if (g.sndWind.Exists()) g.sndWind.SetVolume(CLng(g.effectsVolume - 1500));
}

void DrawPercentRow(int percent, float y) {
    DrawScreenPicture("HUDleftarrow", 280, y, 296, y + 16);
    // Leading zeros keep each digit in its place: 5 becomes "005", drawn at x 301, 317 and 333,
    // which fills the gap between the left arrow and the percent sign.
    std::string digits = FormatNumber(percent, "000");
    for (size_t k = 1; k <= digits.size() && k <= 3; ++k) {
        float x = 285.0f + 16.0f * static_cast<float>(k);
        DrawSlidingCharacter(digits.substr(k - 1, 1), x, y, x + 16, y + 16);
    }
    DrawScreenPicture("HUD%", 349, y, 365, y + 16);
    DrawScreenPicture("HUDrightarrow", 370, y, 386, y + 16);
}

constexpr ListLook kFolderList{"HUDfolder", "HUDfolder2", 115, 136, 300, {544, 454, 530, 390}, {544, 316, 530, 380},
                                kPlayRow};

// The play and up rows are picked out first; other rows index the folder list from 0. The bound is
// checked here because List gives "" past the end, which would otherwise go on through SubFolder
// as if it were a name.
std::string BrowserRowText(int row) {
    auto& g = G();
    const FileListing& folders = Listings().musicDir;
    if (row == kPlayRow) return (g.listActive ? "** play: " : "play: ") + FolderLabel(folders.Path());
    if (row == kUpRow) return "** view higher folder";
    if (row >= folders.ListCount()) return "";
    return FolderLabel(SubFolder(folders.Path(), folders.List(row)));
}

void DrawBrowserRows() {
    auto& g = G();
    int count = Listings().musicDir.ListCount();
    DrawListRows(kFolderList, count, g.listActive ? g.listTop + 8 : g.listTop, BrowserRowText);
}

}  // namespace

// The backdrop is drawn first so that the rest lies over it. The rows read the percentages
// themselves, not the volumes, so a step shows at the next draw even before it is accepted.
void DrawSoundOptions() {
    auto& g = G();
    g.screen2D.BeginDrawing();
    DrawBackdrop();
    DrawScreenPicture("HUDeffectsvolume", 50, 170, 306, 186);
    DrawScreenPicture("HUDmusicVolume", 75, 220, 331, 236);
    DrawScreenPicture("HUDmusicdirectory", 100, 270, 356, 286);
    DrawScreenPicture("HUDentertoedit", 330, 269, 586, 285);
    DrawScreenPicture("HUDexplorer", 103, 295, 615, 551);
    DrawScreenPicture("HUDacceptcancel", 50, 530, 306, 546);
    DrawBullet(30, 177, 46, 193);
    DrawBullet(55, 227, 71, 243);
    DrawBullet(80, 277, 96, 293);
    DrawBullet(30, 536, 46, 555);
    DrawBullet(189, 536, 205, 555);
    DrawPercentRow(g.effectsPercent, 170);
    DrawPercentRow(g.musicPercent, 220);
    DrawBrowserRows();
    g.screen2D.EndDrawing();
}

void HandleSoundOptionKeys() {
    auto& g = G();
    int item = g.menuChoice;
    // The item is tested before TakeKey, so an arrow key is not asked for on behalf of a row that
    // is not chosen.
    if (item == kEffects && TakeKey(kKeyRight, kSliderDelay)) StepPercent(g.effectsPercent, +1);
    if (item == kEffects && TakeKey(kKeyLeft, kSliderDelay)) StepPercent(g.effectsPercent, -1);
    if (item == kMusic && TakeKey(kKeyRight, kSliderDelay)) {
        StepPercent(g.musicPercent, +1);
        PreviewMusic();
    }
    if (item == kMusic && TakeKey(kKeyLeft, kSliderDelay)) {
        StepPercent(g.musicPercent, -1);
        PreviewMusic();
    }
    // The preview stops as soon as the music item is left.
    if (item != kMusic && HasMusic()) g.music.Pause();
    if (item == kFolder && TakeKey(kKeyEnter, kKeyDelay)) {
        g.listActive = true;
        // Waits so that the press that opened the list is not still held when the browser starts.
        WaitForEnterRelease();
        RunMusicBrowser();
    }
}

// Accept turns the percentages into volumes, Cancel puts back the music folder and the music
// level, and other choices change nothing.
void ApplySoundOptions() {
    auto& g = G();
    if (g.menuChoice == kAccept) {
        g.musicVolume = static_cast<int16_t>(PercentToVolume(g.musicPercent));
        if (HasMusic()) g.music.SetVolume(g.musicVolume);
        // Stored before ApplyEffectsVolume, which reads this field.
        g.effectsVolume = static_cast<float>(PercentToVolume(g.effectsPercent));
        ApplyEffectsVolume();
    } else if (g.menuChoice == kCancel) {
        FileListing& folders = Listings().musicDir;
        // An unchanged folder leaves the current track alone. Otherwise both listings go back
        // together before another track is loaded.
        if (folders.Path() != g.savedMusicFolder) {
            folders.SetPath(g.savedMusicFolder);
            Listings().musicFiles.SetPath(g.savedMusicFolder);
            LoadRandomTrack();
        }
        // Comes after the folder is put back, so HasMusic counts the restored folder's files and a
        // newly loaded track gets this level too.
        if (HasMusic()) g.music.SetVolume(g.musicVolume);
    }
}
