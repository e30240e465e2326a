// The sound engine, the eighteen sound effects and the first music track.
#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "world/asset_stages.h"

namespace {

struct EffectSound {
    const char* label;
    const char* file;
    // Subtracted from the effects volume, so a larger number is quieter: 3000 puts a sound 30 dB
    // below it.
    float volumeBelowEffects;  // hundredths of a decibel under the effects volume
    bool looping;
    int frequency;  // 0: the file's own
};

// Load comes first because the settings after it act on the loaded sound. The volume is worked out
// once here, so a later change of effectsVolume does not reach the sound by itself.
template <class Sound>
void LoadEffect(Sound& sound, const EffectSound& e, bool positional) {
    auto& g = G();
    sound.Load(g.dataPath + "SFX\\" + e.file, e.label);
    if (e.frequency != 0) sound.SetFrequency(e.frequency);
    sound.SetVolume(CLng(g.effectsVolume - e.volumeBelowEffects));
    // Compiled only for sound types that have SetVelocity, which lets one template serve both
    // kinds; for the others the positional flag has no effect.
    if constexpr (requires { sound.SetVelocity(0.0f, 0.0f, 0.0f); })
        if (positional) sound.SetVelocity(0, 0, 0);
    if (e.looping) sound.SetLooping(true);
}

}  // namespace

// Has to run before LoadSoundEffects, which moves the listener fetched here.
void StartSoundEngine() {
    auto& g = G();
    g.soundEngine.Init();
    g.soundListener = g.soundEngine.GetListener();
    g.soundListener.SetListenerFactor(2.0f);
}

void LoadSoundEffects() {
    auto& g = G();
    // The blower stands at the plume's emitter, the listener at the camera.
    g.sndBlower.Load(g.dataPath + "SFX\\snowblow.wav", "sndBlower");
    g.sndBlower.SetVolume(CLng(g.effectsVolume));
    g.sndBlower.SetVelocity(0, 0, 0);
    // World units are scaled by 0.01 for the sound engine, the listener and the blower alike: a
    // camera at x = 500 hears from 5.0. Scaling only one of them would falsify their distance.
    g.soundListener.SetPosition(g.cameraX * 0.01f, g.cameraY * 0.01f, g.cameraZ * 0.01f);
    g.sndBlower.SetPosition(g.plumeSourceX * 0.01f, g.plumeSourceY * 0.01f, g.plumeSourceZ * 0.01f);
    g.sndBlower.SetLooping(true);

    LoadEffect(g.sndBoard(0), {"sndBoard(0)", "boarding.wav", 3000, true, 0}, false);
    LoadEffect(g.sndBoard(1), {"sndBoard(1)", "iceboard.wav", 3000, true, 0}, false);
    LoadEffect(g.sndImpact, {"sndImpact", "bimpact.wav", 0, false, 0}, false);
    LoadEffect(g.sndJump, {"sndJump", "jump.wav", 0, false, 0}, false);
    LoadEffect(g.sndWind, {"sndWind", "wind.wav", 1500, true, 0}, false);
    LoadEffect(g.sndPistol, {"sndPistol", "1pistol.wav", 0, false, 0}, false);
    LoadEffect(g.sndUzi, {"sndUzi", "1uzi.wav", 0, false, 12000}, false);
    LoadEffect(g.sndCockGun, {"sndCockGun", "cockgun.wav", 0, false, 0}, false);
    LoadEffect(g.sndExplode, {"sndExplode", "explode.wav", 0, false, 0}, true);
    LoadEffect(g.sndMetalClank, {"sndMetalClank", "mclank.wav", 0, false, 0}, true);
    LoadEffect(g.sndLightOut, {"sndLightOut", "lightout.wav", 0, false, 0}, true);
    LoadEffect(g.sndHitHard, {"sndHitHard", "hithard.wav", 0, false, 0}, true);
    // The pistol sound three times over, so the rider and two enemies can fire at once.
    LoadEffect(g.sndEnemyPistol, {"sndEnemyPistol", "1pistol.wav", 0, false, 0}, true);
    LoadEffect(g.sndEnemyPistolLow, {"sndEnemyPistolLow", "1pistol.wav", 0, false, 12000}, true);
    LoadEffect(g.sndAddPoint, {"sndAddPoint", "addpoint.wav", 0, true, 0}, false);
    LoadEffect(g.sndMenuSelect, {"sndMenuSelect", "scratch1.wav", 1000, false, 0}, false);
    LoadEffect(g.sndMenuMove, {"sndMenuMove", "scratch2.wav", 0, false, 0}, false);

    const FileListing& tracks = Listings().musicFiles;
    if (tracks.ListCount() > 0) {
        // Picks an index from 0 to ListCount() - 1 as long as MusicRnd() stays below 1: with 5
        // tracks, 0.99 gives Int(4.95) = 4. An empty list skips the block and loads no music.
        int i = static_cast<int>(Int(MusicRnd() * tracks.ListCount()));
        std::string folder = tracks.Path();
        // "Music" becomes "Music/", while a path that already ends in either slash, or is empty,
        // stays as it is.
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += "/";
        g.music.Load(folder + tracks.List(i));
        g.music.SetVolume(g.musicVolume);
    }
}
