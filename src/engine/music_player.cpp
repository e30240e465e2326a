// The music track. Without a device the track "plays" on the engine clock
// and ends after its real length; a file whose length cannot be told plays
// until stopped.
#include <filesystem>

#include "audio.h"
#include "mp3_decoder.h"
#include "engine.h"
#include "world.h"

using eng::TheWorld;

namespace eng {
namespace {
// The getters and most of the operations reach the music state through here, so the check runs
// under the name of the call being made. The result is a reference: what a caller writes to it
// changes the world's own state.
MusicState& Music(const char* operation) {
    TheWorld().CheckSingle(Single::kMusicPlayer, operation);
    return TheWorld().music;
}
// Time from finished stretches plus the one now running. A track paused after 5 s and resumed at
// clock time 100 has played 8 s at time 103; while paused it stays at 5.
double PlayedSeconds(const MusicState& m) {
    return m.playedBefore + (m.state == MusicPlayer::kPlaying ? TimeOfDay() - m.startedAt : 0);
}
}  // namespace
}  // namespace eng

// The game makes a new player at every track change by releasing the old
// one and loading again: a Load opens the player anew.
bool MusicPlayer::Load(const std::string& file) {
    // Cleared before Music() makes its check, so that a Load after a Release finds the player's
    // mark already taken back.
    TheWorld().released[static_cast<size_t>(eng::Single::kMusicPlayer)] = false;
    eng::MusicState& m = eng::Music("MusicPlayer.Load");
    eng::RecordSound("music", "Load", {}, file);
    // A failed load leaves this fresh state with the file name set and loaded false, so Play then
    // returns early and GetTitle gives an empty text.
    m = eng::MusicState();
    m.file = file;
    std::string path = eng::ResolvePath(file);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        eng::Warn("MusicPlayer.Load: the track " + file + " is missing");
        return false;
    }
    // Judged here, device or not, by the decoder the device streams from.
    std::string error;
    eng::Mp3Decoder track;
    if (!track.Open(path, &error)) {
        eng::Warn("MusicPlayer.Load: the track " + file + " cannot be played: " + error);
        return false;
    }
    eng::Mp3Tags tags;
    // The length goes straight into the state. Both 0 and the -1 of a length that cannot be told
    // are refused below.
    track.Measure(&m.durationSeconds, &tags);
    if (m.durationSeconds <= 0) {
        eng::Warn("MusicPlayer.Load: the track " + file + " cannot be played: it holds no sound");
        return false;
    }
    // With a device the track must open there too; loaded is set after this, so it vouches for
    // both.
    if (eng::AudioOutput* audio = eng::Audio()) {
        if (!audio->LoadMusic(path, &error)) {
            eng::Warn("MusicPlayer.Load: the track " + file + " cannot be played: " + error);
            return false;
        }
    }
    m.loaded = true;
    m.title = tags.title;
    m.artist = tags.artist;
    return true;
}

std::string MusicPlayer::GetTitle() const { return eng::Music("MusicPlayer.GetTitle").title; }
std::string MusicPlayer::GetArtist() const { return eng::Music("MusicPlayer.GetArtist").artist; }
std::string MusicPlayer::GetFile() const { return eng::Music("MusicPlayer.GetFile").file; }

void MusicPlayer::Play() {
    eng::MusicState& m = eng::Music("MusicPlayer.Play");
    eng::RecordSound("music", "Play");
    if (!m.loaded) return;
    // A paused track keeps its played time and goes on from there.
    if (m.state == kEnded || m.state == kStopped) m.playedBefore = 0;
    // A second Play while playing must not move startedAt, or the time since the first would be
    // lost.
    if (m.state != kPlaying) {
        m.startedAt = eng::TimeOfDay();
        m.state = kPlaying;
    }
    // Told even if the state here already says playing: with a device, the end of a track is noted
    // by the device and not in m.state.
    if (eng::AudioOutput* audio = eng::Audio()) audio->PlayMusic();
}

void MusicPlayer::Pause() {
    eng::MusicState& m = eng::Music("MusicPlayer.Pause");
    eng::RecordSound("music", "Pause");
    if (m.state == kPlaying) {
        // Taken before the state changes, because PlayedSeconds counts the running stretch only
        // while the state is kPlaying.
        m.playedBefore = eng::PlayedSeconds(m);
        m.state = kPaused;
    }
    if (eng::AudioOutput* audio = eng::Audio()) audio->PauseMusic();
}

void MusicPlayer::Stop() {
    eng::MusicState& m = eng::Music("MusicPlayer.Stop");
    eng::RecordSound("music", "Stop");
    m.state = kStopped;
    m.playedBefore = 0;
    if (eng::AudioOutput* audio = eng::Audio()) audio->StopMusic();
}

int MusicPlayer::GetState() const {
    eng::MusicState& m = eng::Music("MusicPlayer.GetState");
    // A device knows best where its stream is, so its answer replaces the clock's.
    if (eng::AudioOutput* audio = eng::Audio()) return m.loaded ? audio->MusicState() : kStopped;
    // Without a device the end is noticed when somebody asks: a 180 s track turns to kEnded at the
    // first call made 180 s or more into it.
    if (m.state == kPlaying && m.durationSeconds > 0 && eng::PlayedSeconds(m) >= m.durationSeconds) {
        m.state = kEnded;
        m.playedBefore = 0;
    }
    return m.state;
}

void MusicPlayer::SetVolume(int32_t volume) {
    eng::MusicState& m = eng::Music("MusicPlayer.SetVolume");
    eng::RecordSound("music", "SetVolume", {static_cast<double>(volume)});
    m.volume = volume;
    if (eng::AudioOutput* audio = eng::Audio()) audio->SetMusicVolume(volume);
}

void MusicPlayer::Release() {
    eng::RecordSound("music", "Release");
    if (eng::AudioOutput* audio = eng::Audio()) audio->StopMusic();
    // The state is wiped before the player is released, so no title, file or played time outlives
    // it.
    TheWorld().music = eng::MusicState();
    TheWorld().Release(eng::Single::kMusicPlayer);
}

void MusicPlayer::Create() {
    TheWorld().released[static_cast<size_t>(eng::Single::kMusicPlayer)] = false;
    eng::RecordSound("music", "Create");
    TheWorld().music = eng::MusicState();
}
