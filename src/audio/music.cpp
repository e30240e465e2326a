// Music from the player's MP3 folder: a random track, replaced by another
// when it ends or when the next-song control is held. A file that turns out
// not to be playable is skipped for the next one in the folder.
#include <string>

#include "audio/song_name.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "audio/audio.h"

namespace {

// Held, the next-song control changes the track at most this often; a
// broken file is passed over at the same pace.
constexpr float kNextSongSeconds = 0.5f;
constexpr int kSilentMusicVolume = -4000;

const FileListing& MusicList() { return Listings().musicFiles; }
bool HasMusic() { return MusicList().ListCount() > 0; }

std::string TrackPath(int i) {
    std::string folder = MusicList().Path();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += "/";
    return folder + MusicList().List(i);
}

// A fresh player holding entry i, or nothing when the list is empty.
void ReplacePlayer(int i) {
    auto& g = G();
    if (HasMusic()) g.music.Stop();
    g.music.Release();
    g.music.Create();
    if (!HasMusic()) return;
    g.musicTrack = static_cast<GameState::Integer>(i);
    if (g.music.Load(TrackPath(i))) {
        g.musicFailedLoads = 0;
    } else if (g.musicFailedLoads < MusicList().ListCount()) {
        g.musicFailedLoads = static_cast<GameState::Integer>(g.musicFailedLoads + 1);
    }
}

// Once every entry has failed in a row the folder is given up on until the
// next-song control asks again.
bool BrokenTrackToSkip() {
    auto& g = G();
    return g.musicFailedLoads > 0 && g.musicFailedLoads < MusicList().ListCount() &&
           g.musicVolume > kSilentMusicVolume && TimeOfDay() > g.musicChangeTime + kNextSongSeconds;
}

void StartTrack() {
    auto& g = G();
    g.musicChangeTime = TimeOfDay();
    // At the sound screen's 0 % a new track is loaded but never heard.
    if (HasMusic() && g.musicVolume > kSilentMusicVolume) {
        g.music.SetVolume(g.musicVolume);
        g.music.Play();
        AnnounceSong();
    }
}

}  // namespace

// A fresh player, holding a random track of the list (the same one may come
// again) or nothing when the folder has no MP3 file. The track is left
// unstarted: the caller sets its volume and plays it.
void LoadRandomTrack() {
    int count = MusicList().ListCount();
    int i = 0;
    if (count > 0) {
        i = static_cast<int>(Int(MusicRnd() * count));
        if (i >= count) i = count - 1;
    }
    ReplacePlayer(i);
}

void UpdateMusic() {
    auto& g = G();
    if (BrokenTrackToSkip()) {
        ReplacePlayer((g.musicTrack + 1) % MusicList().ListCount());
        StartTrack();
        return;
    }
    bool skip = g.nextSongHeld && TimeOfDay() > g.musicChangeTime + kNextSongSeconds;
    if (!skip && g.music.GetState() != MusicPlayer::kEnded) return;
    LoadRandomTrack();
    StartTrack();
}
