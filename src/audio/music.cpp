// Music from the player's MP3 folder: a random track, replaced by another
// when it ends or when the next-song control is held.
#include <string>

#include "frame/file_listing.h"
#include "frame/game_state.h"
#include "frame/numbers.h"
#include "frame/procedures.h"

namespace {

// Held, the next-song control changes the track at most this often.
constexpr float kNextSongSeconds = 0.5f;
constexpr int kSilentMusicVolume = -4000;

const FileListing& MusicList() { return MainWindow().musicFiles; }
bool HasMusic() { return MusicList().ListCount() > 0; }

std::string TrackPath(int i) {
    std::string folder = MusicList().Path();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += "/";
    return folder + MusicList().List(i);
}

}  // namespace

// A fresh player, holding a random track of the list (the same one may come
// again) or nothing when the folder has no MP3 file. The track is left
// unstarted: the caller sets its volume and plays it.
void LoadRandomTrack() {
    auto& g = G();
    if (HasMusic()) g.music.Stop();
    g.music.Release();
    g.music.Create();
    if (HasMusic()) {
        int count = MusicList().ListCount();
        int i = static_cast<int>(Int(Rnd() * count));
        g.music.Load(TrackPath(i < count ? i : count - 1));
    }
}

void UpdateMusic() {
    auto& g = G();
    bool skip = g.nextSongHeld && TimeOfDay() > g.musicChangeTime + kNextSongSeconds;
    if (!skip && g.music.GetState() != MusicPlayer::kEnded) return;
    LoadRandomTrack();
    g.musicChangeTime = TimeOfDay();
    // At the sound screen's 0 % a new track is loaded but never heard.
    if (HasMusic() && g.musicVolume > kSilentMusicVolume) {
        g.music.SetVolume(g.musicVolume);
        g.music.Play();
    }
}
