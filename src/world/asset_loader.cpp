// Loading every asset once, behind the loading screens, and building the
// main-menu level as the menus' backdrop.
#include "audio/audio.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "world/world.h"
#include "world/asset_catalogue.h"
#include "world/asset_stages.h"
#include "world/level_look.h"

namespace {

// The message is stored before the screen is drawn, because ShowLoadingProgress is given no text
// of its own.
void ShowStage(const char* message) {
    G().loadingMessage = message;
    ShowLoadingProgress();
}

}  // namespace

// Hands the saved preferences to the objects that act on them. The sky box grows with the draw
// distance: at 1000 it is 4000 in size, beyond the world's far plane, and shows only because
// DrawSky moves that plane out to 7000 for it.
void ApplyPreferences() {
    auto& g = G();
    Listings().musicDir.SetPath(g.savedMusicFolder);
    Listings().musicFiles.SetPath(g.savedMusicFolder);
    g.engine.DisplayFrameRate(g.showFrameRate);
    g.scene.SetViewFrustum(70, g.drawDistance);
    g.atmosphere.SetSkyBoxSize(g.drawDistance * 4);
}

// The menu level's header comes first, ahead of the uses of the light level and map name.
// CreateSnowDomes comes last because it lines the domes up along the start heading of the level
// just built.
void LoadLevelAssets() {
    auto& g = G();
    ReadMenuLevelHeader();
    float a = AmbientGreyFor(g.lightLevel);
    g.scene.SetAmbientLight(a, a, a);
    g.scene.SetViewFrustum(70, g.drawDistance);
    LoadCatalogueTextures();
    CreateFonts();

    ShowStage("Setting Lighting Effects");
    CreateMaterials();
    CreateLights();

    ShowStage("Generating Landscape");
    RequireHeightMap(g.dataPath + "Maps\\", g.levelMapName);
    BuildTerrain(g.dataPath + "Maps\\", g.levelMapName);

    ShowStage("Busting Out Animated Meshes");
    LoadRiderModel();
    // Two sets, matching the two that DrawEnemySets draws.
    for (int set = 1; set <= 2; ++set) {
        LoadEnemyBody(set);
        ShowStage("Creating Collision Targets");
        LoadEnemyHitZones(set);
        ShowStage("Busting Out Animated Meshes");
        LoadEnemyGuns(set);
    }
    LoadBannerTemplate();

    ShowStage("Creating Static Models");
    LoadStaticTemplates();
    CreateExplosion();
    CreateLevelMeshes();
    ApplySkyAndFog();
    CreatePlume();
    CreateSpray();
    CreatePuffs();
    CreateGunFlashes();
    CreateBloodPools();
    CreateBulletHoles();
    ParseLevelFile();
    CreateSnowDomes();
}

// The sound engine has to be running before any effect is loaded into it.
void LoadSoundAssets() {
    auto& g = G();
    ShowStage("Initializing Sound Engine");
    StartSoundEngine();
    g.engine.ProcessMessages();

    ShowStage("Loading Sound Effects");
    LoadSoundEffects();
    LoadLowHealthCue();

    ShowStage("Load Complete");
}
