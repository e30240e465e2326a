// Program start: the data folder, the engine, the record's start values,
// every asset, then the endless cycle of menu, level and run.
#include <filesystem>
#include <optional>

#include "engine/context.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "frame/frame.h"
#include "world/world.h"
#include "state/program_options.h"
#include "frame/startup.h"
#include "rider/rider.h"
#include "race/run_replay.h"
#include "state/user_files.h"
#include "screens/screens.h"

eng::Config EngineConfig(const Options& options) {
    eng::Config config;
    config.backend = options.headless ? eng::BackendKind::kHeadless : eng::BackendKind::kSdlGl;
    config.windowed = options.windowed;
    // Headless, the clock and the input are always the script's or a replay's.
    config.scripted = !options.scriptFile.empty() || options.headless;
    // What the game asked of the sound is read by scripts (`sounds`) and by
    // headless runs; a game played in a window keeps no record of it (the
    // record of the latest calls held 5 MB).
    config.recordSounds = !options.scriptFile.empty() || options.headless;
    config.dataFolder = options.dataFolder;
    return config;
}

void OpenGame() {
    auto& g = G();
    g.dataPath = ProgramOptions().dataFolder;
    ChooseUserFolder();
    ReadGameSettings();
    // A scripted session draws the same whatever the user folder holds: it
    // races no ghost unless the script sets `ghost`.
    if (eng::GetConfig().scripted) G().ghost = 0;
    Listings().levelFiles.SetPath(g.dataPath + "Levels");
    Listings().musicDir.SetPath(FilesystemRoot());
    // The window and the driver take a while to open: the files go on meanwhile.
    // A headless run opens no window, so it has nothing to overlap, and keeps
    // to one thread (its death tests fork, and a fork made while another
    // thread holds the allocator's lock would wait on that lock when it ends).
    if (eng::GetConfig().backend == eng::BackendKind::kSdlGl) ReadAssetsAhead();
    InitEngine();
    SetDefaults();
    InstallReplays();
    DeathViewPauseMenu() = RunPauseMenu;
}

void StartProgram() {
    OpenGame();
    LoadAssets();
}

void StartRun(const std::string& levelFile) {
    auto& g = G();
    g.levelFile = levelFile;
    g.inMenu = false;
    // Each course's load draws from a seed of its own, which its replays keep.
    SeedRnd(SeedForCourseLoad());
    ResetRun();
    LoadLevel();
    NoteCourseLoaded();
}

namespace {

// The run on the course just started, and on each next course its results
// go on to, until a run ends for the main menu; then the menu level.
void RunCourses() {
    auto& g = G();
    RunGameLoop();
    while (!IsMenuLevel(g.levelFile)) {
        StartRun(g.levelFile);
        RunGameLoop();
    }
    LoadLevel();
}

}  // namespace

// The first pass through the menu can be skipped with --level, or given
// to watching a replay with --replay.
void RunProgram() {
    auto& g = G();
    const Options& options = ProgramOptions();
    if (!options.replay.empty()) {
        std::string problem;
        // Headless and without a script, the program has nothing else to do.
        bool thenQuit = options.headless && options.scriptFile.empty();
        if (RequestPlayback(options.replay, thenQuit, &problem)) {
            StartRun(g.levelFile);
            RunCourses();
        } else {
            eng::Warn(problem + "; the replay is not played");
            if (thenQuit) eng::Fatal(problem);
        }
    } else if (!options.level.empty()) {
        StartRun(options.level);
        RunCourses();
    }
    for (;;) {
        RunMainMenu();
        StartRun(g.levelFile);
        RunCourses();
    }
}

void InitEngine() {
    auto& g = G();
    std::optional<uint64_t> seed = ProgramOptions().seed;
    uint64_t start = seed ? *seed : static_cast<uint64_t>(TimeOfDay() * 1000.0);
    SeedRnd(start);
    // The music draws from a generator of its own, seeded beside the ride's.
    SeedMusicRnd(start ^ 0x6D75736963ull);

    std::string log = WritableUserFilePath("tv3d_debug.txt");
    std::error_code ignored;  // a first start has no old log to delete
    std::filesystem::remove(eng::ResolvePath(log), ignored);
    g.engine.SetDebugFile(log);
    eng::Config config = eng::GetConfig();
    ChooseWindow(&config);
    // Mappings of the player's own for pads SDL does not know.
    config.padMappingFile = eng::ResolvePath(UserFilePath("gamecontrollerdb.txt"));
    eng::Configure(config);
    g.engine.InitFullscreen(1024, 768);
    g.engine.ShowCursor(false);
    g.engine.SetSearchFolder(g.dataPath);
    g.engine.SetWindowTitle("Frostrike - Quillmarsh - TrueVision3D");
    FollowWindow();
}

void SetDefaults() {
    auto& g = G();
    g.screenCenterX = CLng(1024 / 2.0);
    g.screenCenterY = CLng(768 / 2.0);
    g.clockLastTime = TimeOfDay();
    g.trickScored = true;
    g.killScored = true;
    g.levelFile = "";
    g.currentAnim = "MainGoing";
    g.wipedOut = false;
    g.killedByShot = false;
    g.cameraDistance = 30.0f;
    g.speed = 0.1f;
    g.lookYaw = -0.15f;
    g.lookPitch = g.mouseInvert * -0.2f;
    SetWeaponRules();
    FillWeapons();
    g.currentWeapon = 1;
    g.health = 1.0f;
    g.healthShown = 1.0f;
    for (int e = 1; e <= 50; ++e) g.enemyHealth(e) = 15;
}
