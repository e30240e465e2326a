// Virtual pads play the real game in a real window: SDL's virtual joysticks
// stand in for pads, the sdl-gl backend reads them as it reads real ones, and
// nothing but the pads drives the game. The player plugs a pad in once the
// game runs, closes the first start's help card, moves through the menus,
// moves the jump to another button on the Pad controls screen, picks a
// course, rides, steers, jumps with the new button (and not the old one),
// fires, changes weapon and pauses; a second pad, known to SDL only through
// SDL_GAMECONTROLLERCONFIG, waits until the first is unplugged and then
// drives with the buttons that mapping gives it, and a third, known only
// through the player's gamecontrollerdb.txt, takes over from it.
//
// The game has to run in this process for SDL's virtual pads to be its
// pads, and it ends through its own shutdown: the test runs this program
// again with --drive and reads what that run reports.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "frame/frame.h"
#include "state/program_options.h"
#include "frame/script.h"
#include "frame/startup.h"
#include "rider/pad_controls.h"

namespace fs = std::filesystem;

namespace {

// ---- The pads ---------------------------------------------------------------

// The raw buttons of the two plain sticks, which have no mapping of SDL's own.
constexpr int kStickButtons = 6, kStickAxes = 2;

constexpr const char* kEnvironmentStick = "Frostrike test stick from the environment";
constexpr const char* kFileStick = "Frostrike test stick from the player's file";

struct VirtualPad {
    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;
};

// A pad SDL maps itself (its virtual game controller), or a plain stick with
// a name of its own, which needs a mapping from elsewhere.
VirtualPad Plug(const char* stickName = nullptr) {
    VirtualPad pad;
    int index;
    if (stickName == nullptr) {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    } else {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = kStickAxes;
        desc.nbuttons = kStickButtons;
        desc.vendor_id = 0x1209;
        // Each stick a product of its own: SDL keys mappings by vendor and product.
        desc.product_id = static_cast<Uint16>(std::string(stickName) == kEnvironmentStick ? 0xf057 : 0xf058);
        desc.name = stickName;
        index = SDL_JoystickAttachVirtualEx(&desc);
    }
    if (index < 0) return pad;
    pad.id = SDL_JoystickGetDeviceInstanceID(index);
    pad.joystick = SDL_JoystickOpen(index);
    return pad;
}

void Unplug(VirtualPad* pad) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) != pad->id) continue;
        SDL_JoystickClose(pad->joystick);
        SDL_JoystickDetachVirtual(i);
    }
    *pad = VirtualPad();
}

std::string GuidOf(const char* stickName) {
    VirtualPad pad = Plug(stickName);
    char text[33] = "";
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad.joystick), text, sizeof text);
    Unplug(&pad);
    return text;
}

// Both sticks' mappings put A, B and Start where SDL's guess would not.
constexpr const char* kStickMapping = "a:b4,b:b3,start:b5,x:b0,y:b1,back:b2,leftx:a0,lefty:a1,platform:Linux,";
constexpr int kStickA = 4, kStickStart = 5;

// ---- The player ---------------------------------------------------------------

// One thing the player does and what the game must show for it: `act` at the
// step's first frame, `release` `hold` frames later, and the step is done
// once `shows` has held (at any frame since the start) and the hold is over.
// A step that repeats acts again a few frames after each release until the
// game shows it, and only while `ready` holds (a menu takes no keys while it
// slides).
struct Step {
    std::string what;
    std::function<void()> act = [] {};
    int hold = 0;
    std::function<void()> release = [] {};
    std::function<bool()> shows = [] { return true; };
    int within = 600;  // frames, on a loaded machine's software GL
    bool repeat = false;
    std::function<bool()> ready = [] { return true; };
};

struct Player {
    std::vector<Step> steps;
    size_t at = 0;
    int frame = 0;
    bool shown = false;
    bool down = false;  // acted and not yet released
    int downAt = 0;
    VirtualPad pad, environmentStick, fileStick;
    // What a step notes for later steps.
    float noted = 0, turn = 0;  // the turn rate steering left gave
};

Player& ThePlayer() {
    static Player player;
    return player;
}

void Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string StateText() {
    auto& g = G();
    std::ostringstream s;
    s << "menuScreen " << g.menuScreen << ", menuChoice " << g.menuChoice << ", listSelection " << g.listSelection
      << ", inMenu " << g.inMenu << ", gamePaused " << g.gamePaused << ", levelFile " << g.levelFile << ", turnRate "
      << g.turnRate << ", airborne " << g.airborne << ", padJump " << g.padJump << ", health " << g.health
      << ", anim " << g.currentAnim << ", pad connected " << eng::Input().pad.connected << ", focused "
      << (SDL_GetKeyboardFocus() != nullptr);
    return s.str();
}

void OnFrame() {
    if (G().engine.QuitRequested()) QuitGame();
    // Every shown frame lasts a thirtieth of a second to the game, however
    // long the loaded machine's software GL took to draw it: the rider rides
    // as at a steady frame rate (a run at a few frames a second wipes out at
    // the first landing), and the input still comes from the devices.
    if (eng::PendingHookTiming().presented) eng::SetHookTiming(1000.0 / 30, 1000.0 / 30);
    Player& p = ThePlayer();
    if (p.at == p.steps.size()) {
        Report("done");
        QuitGame();
    }
    Step& step = p.steps[p.at];
    constexpr int kGap = 8;  // frames between a release and a repeat: past a menu key's gate
    const bool due = step.repeat ? p.frame == 0 || p.frame >= p.downAt + step.hold + kGap : p.frame == 0;
    if (!p.down && !p.shown && due && step.ready()) {
        step.act();
        p.down = true;
        p.downAt = p.frame;
    }
    if (p.down && p.frame >= p.downAt + step.hold) {
        step.release();
        p.down = false;
    }
    p.shown = p.shown || step.shows();
    if (p.shown && !p.down) {
        Report("ok " + step.what);
        p.at += 1;
        p.frame = 0;
        p.shown = false;
        return;
    }
    if (++p.frame > step.hold + step.within) {
        Report("failed " + step.what + ": " + StateText());
        QuitGame();
    }
}

void Button(const VirtualPad& pad, int button, bool down) {
    SDL_JoystickSetVirtualButton(pad.joystick, button, down ? 1 : 0);
}
void Axis(const VirtualPad& pad, int axis, int value) {
    SDL_JoystickSetVirtualAxis(pad.joystick, axis, static_cast<Sint16>(value));
}

// Presses of a button in a menu, each held for one frame (one menu step,
// however slow the frames are), once the menu stands still, until the game
// shows them.
Step InMenu(Step step) {
    step.repeat = true;
    step.ready = [] { return G().menuSlide == -700; };  // in place
    return step;
}
Step Press(std::string what, VirtualPad* pad, int button, std::function<bool()> shows) {
    return InMenu({std::move(what), [=] { Button(*pad, button, true); }, 1, [=] { Button(*pad, button, false); },
                   std::move(shows)});
}
// One press held for `hold` frames.
Step PressOnce(std::string what, VirtualPad* pad, int button, std::function<bool()> shows, int hold = 2) {
    return Step{std::move(what), [=] { Button(*pad, button, true); }, hold, [=] { Button(*pad, button, false); },
                std::move(shows)};
}
// A button held for `frames` frames (none: nothing pressed) in which `never`
// must never hold.
Step HoldNever(std::string what, VirtualPad* pad, int button, int frames, std::function<bool()> never) {
    auto broken = std::make_shared<bool>(false);
    return Step{std::move(what),
                [=] {
                    if (pad) Button(*pad, button, true);
                },
                frames,
                [=] {
                    if (pad) Button(*pad, button, false);
                },
                [=] {
                    *broken = *broken || never();
                    return ThePlayer().frame >= frames && !*broken;
                },
                0};
}
Step Idle(std::string what, int frames, std::function<bool()> never) {
    return HoldNever(std::move(what), nullptr, 0, frames, std::move(never));
}

bool Screen(const char* name) { return G().menuScreen == name; }

std::vector<Step> Session() {
    Player& p = ThePlayer();
    constexpr int kA = SDL_CONTROLLER_BUTTON_A, kB = SDL_CONTROLLER_BUTTON_B, kY = SDL_CONTROLLER_BUTTON_Y,
                  kStart = SDL_CONTROLLER_BUTTON_START, kUp = SDL_CONTROLLER_BUTTON_DPAD_UP, kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN, kRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                  kRb = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    VirtualPad* pad = &p.pad;
    auto choice = [](int n) { return [n] { return G().menuChoice == n; }; };
    std::vector<Step> s;
    s.push_back({"a pad plugged in while the game runs is taken", [&p] { p.pad = Plug(); }, 0, [] {},
                 [] { return eng::Input().pad.connected; }});
    // The first start's help card comes over the main menu's first frame.
    s.push_back({"the main menu comes", [] {}, 0, [] {}, [] { return G().inMenu; }});
    s.push_back(Idle("the help card stands", 10, [] { return G().howToPlayShown != 0; }));
    s.push_back(PressOnce("B closes it", pad, kB, [] { return G().howToPlayShown == 1; }));
    s.push_back(Press("the d-pad moves down the main menu", pad, kDown, choice(2)));
    s.push_back(InMenu({"the left stick moves up", [=] { Axis(*pad, SDL_CONTROLLER_AXIS_LEFTY, -32767); }, 1,
                        [=] { Axis(*pad, SDL_CONTROLLER_AXIS_LEFTY, 0); }, choice(1)}));
    for (int n = 2; n <= 4; ++n) s.push_back(Press("down to Control Options", pad, kDown, choice(n)));
    s.push_back(Press("A opens Control Options", pad, kA, [] { return Screen("ControlOptions"); }));
    s.push_back(Press("Y opens Pad controls", pad, kY, [] { return Screen("PadControls"); }));
    s.push_back(Press("right moves the jump to B", pad, kRight, [] { return G().padJump == 2; }));
    for (int n = 2; n <= 13; ++n) s.push_back(Press("down to Accept", pad, kDown, choice(n)));
    s.push_back(Press("A accepts", pad, kA, [] { return Screen("ControlOptions"); }));
    s.push_back(Press("up goes round to Back", pad, kUp, choice(16)));
    s.push_back(Press("A leaves Control Options", pad, kA, [] { return Screen("Main"); }));
    s.push_back(Press("A opens the level list", pad, kA, [] { return Screen("SelectLevel"); }));
    s.push_back(Press("down picks the first course", pad, kDown, [] { return G().listSelection == 0; }));
    // Held over a few frames, as a finger holds it: the list takes the press
    // in one frame and the menu leaves in the next while it is still down.
    s.push_back(InMenu(PressOnce("A starts it", pad, kA, [] { return !G().inMenu && !G().levelFile.empty(); }, 3)));
    s.push_back({"the run takes the riding buttons", [] {}, 0, [] {},
                 [] { return CurrentPadUse() == PadUse::kRiding; }});
    s.push_back(Idle("the rider stands at the top", 10, [] { return false; }));
    // A pad button holds the key its control is bound to, as the keyboard would.
    auto held = [](GameState::Integer GameState::*key) { return [key] { return eng::GameInput().keys[G().*key]; }; };
    s.push_back(PressOnce("RB holds the speed key", pad, kRb, held(&GameState::keySpeed), 5));
    s.push_back({"the left stick steers", [=] { Axis(*pad, SDL_CONTROLLER_AXIS_LEFTX, -32767); }, 6,
                 [=] { Axis(*pad, SDL_CONTROLLER_AXIS_LEFTX, 0); },
                 [&p] {
                     p.turn = G().turnRate;
                     return eng::GameInput().keys[G().keyLeft] && G().turnRate != 0;
                 }});
    s.push_back({"d-pad right steers the other way", [=] { Button(*pad, kRight, true); }, 6,
                 [=] { Button(*pad, kRight, false); },
                 [&p] { return eng::GameInput().keys[G().keyRight] && G().turnRate * p.turn < 0; }});
    s.push_back(HoldNever("A, the jump no more, holds no jump", pad, kA, 10, held(&GameState::keyJump)));
    s.push_back(PressOnce("B, the jump now, holds it", pad, kB, held(&GameState::keyJump), 10));
    s.push_back({"and the rider jumps", [] {}, 0, [] {}, [] { return G().airborne; }});
    s.push_back({"RT fires", [=] { Axis(*pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767); }, 10,
                 [=] { Axis(*pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0); },
                 [] { return G().weaponClip(G().currentWeapon) < G().weaponClipSize(G().currentWeapon); }});
    s.push_back({"LT changes weapon", [=, &p] {
                     p.noted = static_cast<float>(G().currentWeapon);
                     Axis(*pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
                 },
                 3, [=] { Axis(*pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0); },
                 [&p] { return static_cast<float>(G().currentWeapon) != p.noted; }});
    s.push_back(PressOnce("Start pauses", pad, kStart, [] { return G().gamePaused && Screen("Pause"); }));
    s.push_back(Press("A resumes", pad, kA, [] { return !G().gamePaused; }));

    // Several pads: the first one drives until it is unplugged.
    s.push_back({"a second pad, mapped by SDL_GAMECONTROLLERCONFIG, plugged in",
                 [&p] { p.environmentStick = Plug(kEnvironmentStick); }, 0, [] {},
                 [&p] { return p.environmentStick.joystick != nullptr; }});
    s.push_back(HoldNever("its Start does nothing while the first drives", &p.environmentStick, kStickStart, 15,
                          [] { return G().gamePaused; }));
    s.push_back({"the first pad unplugged", [&p] { Unplug(&p.pad); }, 0, [] {},
                 [] { return eng::Input().pad.connected; }});
    s.push_back(PressOnce("the second pad's Start pauses", &p.environmentStick, kStickStart,
                      [] { return G().gamePaused; }));
    s.push_back(Press("its A, where the mapping puts it, resumes", &p.environmentStick, kStickA,
                      [] { return !G().gamePaused; }));
    s.push_back({"a third, mapped by the player's file, plugged in as the second is pulled out",
                 [&p] {
                     p.fileStick = Plug(kFileStick);
                     Unplug(&p.environmentStick);
                 },
                 0, [] {}, [&p] { return p.fileStick.joystick != nullptr; }});
    s.push_back(PressOnce("the third pad's Start pauses", &p.fileStick, kStickStart, [] { return G().gamePaused; }));
    s.push_back(Press("its A resumes", &p.fileStick, kStickA, [] { return !G().gamePaused; }));
    return s;
}

// The program's own start with the pads' mappings in place, then the session.
[[noreturn]] void Drive(const std::string& data, const std::string& user) {
    // The plain sticks' GUIDs, which their mappings name, from SDL itself.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        Report(std::string("failed to start SDL's joysticks: ") + SDL_GetError());
        std::exit(1);
    }
    std::string environmentGuid = GuidOf(kEnvironmentStick), fileGuid = GuidOf(kFileStick);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    setenv("SDL_GAMECONTROLLERCONFIG",
           (environmentGuid + ",Environment stick," + kStickMapping).c_str(), 1);
    std::ofstream(user + "gamecontrollerdb.txt") << "# the player's own pads\n"
                                                 << fileGuid << ",File stick," << kStickMapping << "\n";

    eng::InstallSignalHandlers();
    Options& options = ProgramOptions();
    options.dataFolder = data;
    options.userFolder = user;
    options.windowed = true;
    options.seed = 7;
    eng::Config config = EngineConfig(options);
    eng::Configure(config);
    StartFrameHook();
    ThePlayer().steps = Session();
    eng::SetFrameHook(OnFrame);
    StartProgram();
    RunProgram();
}

struct DriveRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

TEST(PadsInAWindow, VirtualPadsWorkTheMenusRemapAButtonPlayACourseAndTakeTurns) {
    fs::path user = fs::temp_directory_path() / ("frostrike-pads-" + std::to_string(getpid()));
    fs::remove_all(user);
    fs::create_directories(user);
    std::string out = (user / "out.txt").string(), err = (user / "err.txt").string();
    std::string command = Self() + " --drive " FROSTRIKE_DATA "/ " + user.string() + "/ > " + out + " 2> " + err;
    int raw = std::system(command.c_str());
    std::ifstream outFile(out), errFile(err);
    std::stringstream errText;
    errText << errFile.rdbuf();
    std::vector<std::string> lines;
    for (std::string line; std::getline(outFile, line);) lines.push_back(line);
    ASSERT_TRUE(WIFEXITED(raw)) << errText.str();
    EXPECT_EQ(WEXITSTATUS(raw), 0) << errText.str();
    std::string said;
    for (const std::string& line : lines) said += line + "\n";
    ASSERT_FALSE(lines.empty()) << errText.str();
    EXPECT_EQ(lines.back(), "done") << said << errText.str();
    for (const std::string& line : lines) EXPECT_NE(line.rfind("failed", 0), 0u) << line;
    EXPECT_NE(errText.str().find("backend sdl-gl"), std::string::npos) << errText.str();
    EXPECT_NE(errText.str().find("1 pad mappings from"), std::string::npos) << "the player's file was read";
    std::ifstream settings(user / "settings.txt");
    std::stringstream kept;
    kept << settings.rdbuf();
    EXPECT_NE(kept.str().find("pad-jump = b"), std::string::npos) << kept.str();
    fs::remove_all(user);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--drive") Drive(argv[2], argv[3]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
