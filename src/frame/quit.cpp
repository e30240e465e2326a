// The only way out of the game: every engine object released in order, then
// the process ends.
#include <cstdio>
#include <cstdlib>

#include "audio/audio.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "frame/frame.h"
#include "screens/screens.h"

namespace {

void ReleaseWorldObjects() {
    auto& g = G();
    if (g.terrain.Exists()) g.terrain.Destroy();
    g.scene.Release();
    g.textureFactory.Release();
    g.materialFactory.Release();
    g.lightEngine.Release();
    g.screen2D.Release();
    g.text2D.Release();
    g.inputDevice.Release();
    g.camera.Release();
    g.atmosphere.Release();
    if (g.riderModel.Exists()) g.riderModel.Destroy();
    // The level's and the asset tables' meshes and actors go with the scene.
}

void ReleaseSounds() {
    auto& g = G();
    ForEachSoundEffect([](auto& sound) {
        if (sound.Exists()) {
            sound.Stop();
            sound.Release();
        }
    });
    if (Listings().musicFiles.ListCount() > 0) g.music.Stop();
    g.music.Release();
    g.soundEngine.Release();
}

}  // namespace

void QuitGame() {
    static bool quitting = false;  // a close request during the release must not start it again
    if (!quitting) {
        quitting = true;
        auto& g = G();
        KeepWindowSettings();
        g.engine.ShowCursor(true);
        g.engine.ProcessMessages();
        ReleaseWorldObjects();
        ReleaseSounds();
        g.engine.ProcessMessages();
        g.engine.Release();
    }
    std::fflush(stdout);
    std::exit(0);
}
