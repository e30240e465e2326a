// The engine's process-wide context: configuration chosen at start-up
// (context.cpp), the clock and its hooks (clock.cpp), the input state
// (input_state.cpp), the frame record of the last presented picture
// (frame_record.cpp), the sound-call record (sound_record.cpp), the log and
// the fatal-error path (log.cpp). Game code reaches it only for the few
// platform duties that have no engine object of their own (the clock,
// start-up options, the script hook, fatal errors).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine.h"

namespace eng {

enum class BackendKind { kHeadless, kSdlGl };

struct Config {
    BackendKind backend = BackendKind::kSdlGl;
    bool windowed = false;
    // The window's size as a window (the headless backend's "window" too).
    int windowWidth = 1024, windowHeight = 768;
    bool scripted = false;    // input and clock come from the script, not the devices
    // Whether sound calls are recorded (TakeSoundCalls): a game in a window
    // with no script to read them keeps no record.
    bool recordSounds = true;
    std::string dataFolder;   // absolute, ends in '/'
    std::string appId;        // the window's application id (X11 WM_CLASS, Wayland app_id); "" for SDL's own
    std::string padMappingFile;  // the player's game-controller mappings (gamecontrollerdb.txt); "" for none
};

// Must be called once before Engine::InitFullscreen.
void Configure(const Config& config);
const Config& GetConfig();

// ---- Clock ---------------------------------------------------------------
// Seconds since midnight at program start, counting on past 86400 (the clock
// never drops back to 0 at midnight: every timer compares against earlier
// readings).
double TimeOfDay();
// Scripted clock control.
void SetScriptClock(double secondsOfDay);
void SetScriptFrameMs(double ms);
double ScriptFrameMs();

// ---- Frame hook ------------------------------------------------------------
// Called once per presented frame (after the picture is shown, before the
// clock advances) and once per keyboard poll of RefreshKeyboard. The script
// runner uses it to feed input frame by frame.
void SetFrameHook(std::function<void()> hook);
int64_t FrameNumber();  // frames presented so far

// ---- Display hook -----------------------------------------------------------
// Called when the player changed the window: Alt+Enter switched full screen,
// or the window was resized. The game keeps its settings by it.
void SetDisplayHook(std::function<void()> hook);
void RunDisplayHook();

// A second hook, run right after the frame hook at every hook: where the
// game records the input and the time a frame is given, or plays them back.
void SetFrameInputHook(std::function<void()> hook);

// ---- Input state (written by backends or the script) ---------------------
// The driving pad as read: which inputs are held, and the right stick's tilt.
struct PadState {
    bool connected = false;
    std::array<bool, kPadInputCount> held{};
    float lookX = 0, lookY = 0;  // -1..1, 0 inside the dead zone
};
struct InputState {
    std::array<bool, 256> keys{};
    std::array<bool, 256> pressedSinceRead{};  // for GetKeyPress
    int32_t mouseDX = 0, mouseDY = 0;
    bool button1 = false, button2 = false, button3 = false;
    int32_t wheel = 0;
    int32_t button1Presses = 0;  // counted on, wrapping
    // The pointer over the 1024x768 picture, in its pixels; false outside it
    // (or before the pointer was ever seen).
    float cursorX = 0, cursorY = 0;
    bool cursorInPicture = false;
    PadState pad;
    bool padUsedLast = false;
};
// What the devices (or the script) have put in.
InputState& Input();
// The pad's readings as a controller gives them: buttons by PadInput up to
// kRight, sticks -32768..32767 (y down), triggers 0..32767.
struct PadReading {
    bool connected = false;
    std::array<bool, static_cast<size_t>(PadInput::kLeftTrigger)> buttons{};
    int leftX = 0, leftY = 0, rightX = 0, rightY = 0, leftTrigger = 0, rightTrigger = 0;
};
PadState PadStateFrom(const PadReading& reading);
// What the pad holds through the game's bindings (InputDevice::BindPad).
struct PadHolds {
    std::array<bool, 256> keys{};
    bool button1 = false, button2 = false;
};
PadHolds HeldThroughPad(const PadState& pad);
// The right stick's look over `seconds`, in mouse pixels (fractions are
// carried from call to call in *rest).
void AddPadLook(const PadState& pad, double seconds, float* restX, float* restY, InputState* input);
// A script's pad: the readings replace the last ones; keys and buttons the
// pad held before and holds no more go up. ScriptPadLook moves the mouse by
// a frame's worth of right stick.
void ScriptPad(const PadReading& reading);
void ScriptPadLook(double seconds);

// ---- The input and the time a frame sees ------------------------------------
// In a scripted run the script changes Input() between frames and the game
// reads it as it is. On the devices the game reads what they held at the
// last hook: each hook takes over what the devices brought since the one
// before (keys, presses, movement, buttons, wheel, the pointer), and the clock moves on
// only at hooks, by the time since the one before. Either way a frame's input
// and time hold still for the whole frame, which is what lets a replay play
// a run again exactly.
InputState& GameInput();
// Inside a hook: the game's input as it was before the hook took anything over.
const InputState& InputBeforeHook();
// Inside a hook: how far the clock moves on after it, and for a presented
// frame how long the frame lasted (what Engine.GetTimeElapsed gives next).
struct HookTiming {
    double advanceMs = 0, frameMs = 0;
    bool presented = false;
};
HookTiming PendingHookTiming();
// Inside a hook: the timing to use instead (a replay gives its own).
void SetHookTiming(double advanceMs, double frameMs);
// Puts the clock at a time of day (a replay starts at its run's time).
void SetClock(double secondsOfDay);
void ScriptKey(int code, bool down);
void ScriptMouseMove(int32_t dx, int32_t dy);
void ScriptButton(int button, bool down);
void ScriptWheel(int32_t delta);
// Puts the pointer on a picture pixel (outside 0..1024 x 0..768: off the picture).
void ScriptCursor(float x, float y);
// The running wheel position moved by delta notches, held at the ends of its range.
int32_t WheelMovedBy(int32_t wheel, double delta);

// ---- The record of a frame --------------------------------------------------
struct Draw2D {
    enum class Kind { kTexture, kLine, kCircle, kText } kind = Kind::kTexture;
    std::string texture;          // texture name (kTexture) or font name (kText)
    int textureIndex = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends / rectangle / circle centre in x1,y1
    std::array<int32_t, 4> colors{};       // resolved corner colours (no -2 left)
    std::array<float, 4> uv{0, 0, 1, 1};
    float radius = 0;
    int segments = 0;
    bool filled = false;
    std::string text;
};

struct Draw3D {
    enum class Kind { kSky, kTerrain, kMesh, kActor, kModelActor, kAllMeshes } kind = Kind::kMesh;
    Handle object;
    std::string name;  // the object's name or file, for tests and logs
};

// Scene.SetViewFrustum during a frame (the sky is drawn with a longer far
// plane than the world): from render `firstRender` on, the view is this one.
struct ViewChange {
    size_t firstRender = 0;
    float fovDegrees = 60, farPlane = 10000;
};

struct FrameRecord {
    int64_t frame = 0;
    bool cleared = false;
    int pictureWidth = 1024;  // the picture is pictureWidth x 768
    std::vector<Draw3D> renders;
    std::vector<ViewChange> views;  // empty: the scene's view all frame
    std::vector<Draw2D> draws;
    bool showFrameRate = false;
    std::string notice;  // shown over the window, not in the picture (Engine::ShowNotice)
};
const FrameRecord& LastFrame();
FrameRecord& CurrentFrame();
// A new entry at the end of the frame being recorded, every field at its
// default. Entries are recycled from frames gone by with their names' buffers,
// so recording a frame like the ones before it allocates nothing.
Draw2D& RecordDraw2D(Draw2D::Kind kind);
void RecordRender(Draw3D::Kind kind, Handle object, const std::string& name);

struct SoundCall {
    std::string object;     // the sound's label, e.g. "sndJump", or "music", "listener"
    std::string operation;  // "Play", "Stop", "SetVolume", ...
    std::vector<double> args;
    std::string text;       // file names for Load
};
// The record keeps the latest kSoundRecordLimit calls since the previous
// take (a game nobody reads the record of keeps a bounded record); recording
// allocates nothing once the record has been used. While the configuration
// says not to record sounds, calls are not kept and the record holds nothing.
constexpr size_t kSoundRecordLimit = 1 << 16;
void RecordSound(const SoundCall& call);
void RecordSound(const std::string& object, const char* operation, std::initializer_list<double> args = {},
                 const std::string& text = std::string());
std::vector<SoundCall> TakeSoundCalls();  // calls since the previous take

// SIGINT and SIGTERM from now on only ask the game to quit (Engine.QuitRequested
// answers true); the program installs this before anything else.
void InstallSignalHandlers();

// The width of the wide picture for a window of that drawable size: the
// window's shape at 768 rows, from 1024 (a window narrower than 4:3 keeps
// bars above and below) to 2048 (a wider one gets bars at the sides).
int WidePictureWidth(int windowWidth, int windowHeight);

// ---- Log and failures ---------------------------------------------------------
void Log(const std::string& line);      // engine log and standard error
void Warn(const std::string& line);     // "warning: ..." to both
// Ends the program: stderr, engine log, a message box when a window is open,
// the engine released, exit status 1.
[[noreturn]] void Fatal(const std::string& message);
// Registers cleanup that runs before a fatal exit (the game's release).
void SetFatalCleanup(std::function<void()> cleanup);
// Registers what a failure's message adds in parentheses (the script line
// that ran last), when it has anything to say.
void SetFatalContext(std::function<std::string()> context);
// For fuzzing: Fatal throws FatalError (holding the message) instead of
// ending the program, so one process can try input after bad input.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
void SetFatalThrows(bool throws);

// ---- Files ---------------------------------------------------------------------
// Turns a game path ("Levels\MainMenu\MainMenu.lvl", relative to the search
// folder, or absolute) into a platform path.
std::string ResolvePath(const std::string& gamePath);

// Reading ahead (read_ahead.cpp): the pictures and models a start is about
// to load, read and decoded on a thread of their own while the window opens
// and the loading screens are drawn. A load that finds its file read ahead
// takes what the thread made of it (the same picture or model, or the same
// failure, as reading it then would give); one that comes before the thread
// got to its file reads it itself. Every record, message and table entry is
// still made by the load, in its own order: the game does what it did
// without it, only sooner.
struct PictureAhead {
    std::string file;  // a game path, as TextureFactory::LoadTexture is given it
    int32_t colorKey = 0;
};
// Begins reading the pictures and then the models (game paths), in this
// order; whatever an earlier call read and no load took is let go.
void ReadAhead(const std::vector<PictureAhead>& pictures, const std::vector<std::string>& models);
// Lets go of whatever was read ahead and not taken (a load after it reads its file itself).
void EndReadAhead();
// Of the files the last ReadAhead was given: how many the thread has read,
// how many a load asked for (read by then or not), and how many loads
// asked for a file it was not given before EndReadAhead (a list gone stale).
struct ReadAheadCounts {
    int given = 0, read = 0, asked = 0, unlisted = 0;
};
ReadAheadCounts ReadAheadProgress();

// Drops every object and record; tests use it between cases.
void ResetForTests();

}  // namespace eng
