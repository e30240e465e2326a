// Engine: the device, the frame and its clock.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "bmp_file.h"
#include "context.h"
#include "png_file.h"
#include "engine.h"
#include "engine_state.h"
#include "texture_registry.h"
#include "texture_store.h"
#include "world.h"

namespace eng {

// Runs the device side of the game: opens and closes the backend, presents frames and derives the
// clock that moves the animations. One process-wide state, made on first use, holds the backend,
// the window settings and the frame timing. InitFullscreen has to come before the calls that go
// through OpenBackend; the title, the cursor and the wide picture can be set earlier and are
// applied on opening. RenderToScreen ends a frame: it presents the record, counts it, runs the
// frame hook and advances the animations by the duration the hook returns.
EngineState& TheEngine() {
    static EngineState state;
    return state;
}

namespace {

// `operation` names the caller in the message. The reference is good only until Release destroys
// the backend.
Backend& OpenBackend(const char* operation) {
    TheWorld().CheckSingle(Single::kEngine, operation);
    EngineState& e = TheEngine();
    if (!e.backend) Fatal(std::string(operation) + ": the engine is not started (InitFullscreen)");
    return *e.backend;
}

void AdvanceAnimations(double seconds) {
    TheWorld().actors.ForEach([seconds](Handle, ActorObject& a) {
        // A negative index means no animation; it has to be caught before the cast to size_t turns
        // it into a huge index.
        if (a.animation < 0) return;
        const Animation& anim = a.model->animations[static_cast<size_t>(a.animation)];
        // A length of zero would make fmod return NaN, which would then stay in the actor's frame.
        if (anim.frameCount <= 0) return;
        double frame = a.frame + a.speed * anim.framesPerSpeedSecond * seconds;
        frame = std::fmod(frame, static_cast<double>(anim.frameCount));
        // fmod keeps the sign of its first argument, so playing backwards can give a negative
        // rest: of 30 frames, -2 becomes 28.
        if (frame < 0) frame += anim.frameCount;
        a.frame = static_cast<float>(frame);
    });
}

}  // namespace

// Scales the window's shape to 768 rows. 1920x1080 gives 1365; 1280x1024 would give 960 and is
// raised to 1024; 3840x1080 would give 2730 and is cut to 2048.
int WidePictureWidth(int windowWidth, int windowHeight) {
    constexpr int kNarrowest = 1024, kWidest = 2048, kRows = 768;
    if (windowWidth <= 0 || windowHeight <= 0) return kNarrowest;
    // Rounded to the nearest column: the picture then fills the window to
    // within half a pixel, which the window's scaling takes up.
    int64_t width = (int64_t{windowWidth} * kRows + windowHeight / 2) / windowHeight;
    return static_cast<int>(std::clamp<int64_t>(width, kNarrowest, kWidest));
}

void ChoosePictureWidth() {
    EngineState& e = TheEngine();
    int width = 1024;
    if (e.widePicture && e.backend) {
        // The zeros matter: a backend that leaves them untouched gets the narrowest width.
        int drawableWidth = 0, drawableHeight = 0;
        e.backend->DrawableSize(&drawableWidth, &drawableHeight);
        width = WidePictureWidth(drawableWidth, drawableHeight);
    }
    TheWorld().scene.pictureWidth = width;
}

}  // namespace eng

using eng::TheEngine;
using eng::TheWorld;

void Engine::InitFullscreen(int width, int height) {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.InitFullscreen");
    eng::EngineState& e = TheEngine();
    // A second call while the backend is open changes nothing, and its size is ignored. After
    // Release the call opens a new one.
    if (e.backend) return;
    const eng::Config& config = eng::GetConfig();
    e.backend = config.backend == eng::BackendKind::kHeadless ? eng::MakeHeadlessBackend() : eng::MakeSdlGlBackend();
    std::string error;
    if (!e.backend || !e.backend->Open(width, height, &error)) {
        // Dropped before the error is raised, so the state never holds a backend that failed to
        // open.
        e.backend.reset();
        eng::Fatal("Engine.InitFullscreen: the display cannot be opened: " + (error.empty() ? "no backend" : error));
    }
    // The title and cursor may have been set before there was a window; until now they were only
    // stored.
    e.backend->SetWindowTitle(e.windowTitle);
    e.backend->ShowCursor(e.cursorShown);
    eng::ChoosePictureWidth();
    eng::InstallSignalHandlers();
    eng::Log("engine: backend " + e.backend->Name() + ", " + std::to_string(width) + "x" + std::to_string(height) +
             (config.windowed ? " windowed" : "") + (config.scripted ? ", scripted input and clock" : ""));
    eng::Log("engine: data folder " + (config.dataFolder.empty() ? std::string("(current folder)") : config.dataFolder));
    // The first frame is measured from here; otherwise its duration would count from the clock's
    // epoch.
    e.lastPresent = std::chrono::steady_clock::now();
    eng::CurrentFrame().frame = eng::FrameNumber() + 1;
}

void Engine::SetDebugFile(const std::string& path) {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.SetDebugFile");
    eng::OpenLogFile(eng::ResolvePath(path));
}

void Engine::SetSearchFolder(const std::string& path) {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.SetSearchFolder");
    // Cleared before ResolvePath runs, so the new folder is not resolved against the old one.
    TheEngine().searchFolder.clear();
    std::string folder = path.empty() ? path : eng::ResolvePath(path);
    // The stored folder ends in a slash unless it is empty: "maps" is kept as "maps/".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    TheEngine().searchFolder = folder;
}

void Engine::SetWindowTitle(const std::string& title) {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.SetWindowTitle");
    TheEngine().windowTitle = title;
    if (TheEngine().backend) TheEngine().backend->SetWindowTitle(title);
}

void Engine::ShowCursor(bool show) {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.ShowCursor");
    TheEngine().cursorShown = show;
    if (TheEngine().backend) TheEngine().backend->ShowCursor(show);
}

bool Engine::IsCursorShown() const { return TheEngine().cursorShown; }

void Engine::Clear() {
    eng::OpenBackend("Engine.Clear");
    // Nothing is drawn here. The flag goes to the backend with the frame record, and
    // CountPresentedFrame resets it.
    eng::CurrentFrame().cleared = true;
}

void Engine::RenderToScreen() {
    eng::Backend& backend = eng::OpenBackend("Engine.RenderToScreen");
    eng::World& world = TheWorld();
    eng::EngineState& e = TheEngine();
    if (world.drawing2D || world.drawingText) {
        eng::Warn("Engine.RenderToScreen: a 2D drawing block was left open; it is closed now");
        world.drawing2D = world.drawingText = false;
    }
    eng::FrameRecord& frame = eng::CurrentFrame();
    // The record has to be complete before Present, which is handed it together with the world.
    frame.frame = eng::FrameNumber() + 1;
    frame.showFrameRate = e.showFrameRate;
    frame.pictureWidth = world.scene.pictureWidth;
    frame.notice = eng::TimeOfDay() < e.noticeUntil ? e.notice : std::string();
    backend.Present(frame, world);
    // A negative count from the backend means it has none to give, so the world's own count stands
    // in.
    world.trianglesLastFrame = backend.TrianglesDrawn() >= 0 ? backend.TrianglesDrawn() : world.trianglesThisFrame;
    world.trianglesThisFrame = 0;
    // This swaps the records, so `frame` now refers to the next frame's record. Whatever belongs
    // to the shown frame must be set above.
    eng::CountPresentedFrame();
    // The frame just shown lasted until now (or the script's frame length).
    auto now = std::chrono::steady_clock::now();
    // The hook gets the measured time but decides the duration the game sees; the getters, the
    // rate and the animations use its result.
    double ms = eng::RunFrameHook(true, std::chrono::duration<double, std::milli>(now - e.lastPresent).count());
    // `now` was taken before the hook, so the time the hook itself takes counts towards the next
    // frame.
    e.lastPresent = now;
    e.frameMs = ms;
    double rate = ms > 0 ? 1000.0 / ms : 0;
    // The first rate is taken as it is, later ones weigh a tenth: one frame at 30 after a steady
    // 60 gives 57.
    e.frameRate = e.frameRate <= 0 ? rate : e.frameRate * 0.9 + rate * 0.1;
    eng::AdvanceAnimations(ms / 1000.0);
    // A window resized during the frame shapes the next one.
    eng::ChoosePictureWidth();
}

// Milliseconds of the last presented frame, the same value as GetFrameDuration; 0 until the first
// RenderToScreen.
float Engine::GetTimeElapsed() const {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.GetTimeElapsed");
    return static_cast<float>(TheEngine().frameMs);
}

float Engine::GetFrameDuration() const {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.GetFrameDuration");
    return static_cast<float>(TheEngine().frameMs);
}

float Engine::GetFrameRate() const {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.GetFrameRate");
    return static_cast<float>(TheEngine().frameRate);
}

void Engine::DisplayFrameRate(bool show) {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.DisplayFrameRate");
    TheEngine().showFrameRate = show;
}

void Engine::ShowNotice(const std::string& text) {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.ShowNotice");
    constexpr double kNoticeSeconds = 3;
    TheEngine().notice = text;
    // A new notice replaces the one showing and starts the three seconds again.
    TheEngine().noticeUntil = eng::TimeOfDay() + kNoticeSeconds;
}

bool Engine::SaveScreenshot(const std::string& path) {
    eng::Backend& backend = eng::OpenBackend("Engine.SaveScreenshot");
    std::string file = eng::ResolvePath(path);
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A screenshot never ends a run: a missing folder is made, and a folder
    // or disk that takes no file costs only the picture.
    std::error_code ec;
    // A bare file name has an empty parent and needs no folder. The error_code overloads report
    // failure without throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            eng::Warn("Engine.SaveScreenshot: cannot make the folder " + folder.string() + " (" + ec.message() +
                      "); no screenshot taken");
            return false;
        }
    }
    std::vector<uint8_t> picture;
    int width = 0;
    if (!backend.ReadPicture(&picture, &width)) {
        eng::Warn("Engine.SaveScreenshot: the picture cannot be read back; no screenshot taken");
        return false;
    }
    // Only ".png" in any case selects PNG; other endings, and names under four characters, are
    // written as BMP.
    std::string ending = file.size() >= 4 ? file.substr(file.size() - 4) : "";
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool written = ending == ".png" ? eng::WritePng24(file, width, 768, picture)
                                    : eng::WriteBmp24(file, width, 768, picture);
    if (!written) {
        // errno is read first, because the file system calls below may overwrite it.
        std::string cause = std::strerror(errno);
        if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);  // no half picture
        eng::Warn("Engine.SaveScreenshot: cannot write " + file + " (" + cause + "); no screenshot taken");
    }
    return written;
}

// A point of the centred 1024x768 box, as the game's 2D coordinates are.
void Engine::CenterCursor(int x, int y) {
    eng::Backend& backend = eng::OpenBackend("Engine.CenterCursor");
    // Shifts x by the margin left of the centred box: in a picture 1365 wide the margin is 170, so
    // x 512 becomes 682.
    backend.CenterCursor(x + (TheWorld().scene.pictureWidth - 1024) / 2, y);
}

void Engine::SetFullscreen(bool fullscreen) {
    eng::OpenBackend("Engine.SetFullscreen").SetFullscreen(fullscreen);
    // The switch can change the window's shape, so the width is chosen again at once.
    eng::ChoosePictureWidth();
}

bool Engine::IsFullscreen() const { return eng::OpenBackend("Engine.IsFullscreen").IsFullscreen(); }

void Engine::GetWindowSize(int* width, int* height) const {
    eng::OpenBackend("Engine.GetWindowSize").WindowSize(width, height);
}

void Engine::SetWidePicture(bool wide) {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.SetWidePicture");
    TheEngine().widePicture = wide;
    eng::ChoosePictureWidth();
}

int Engine::GetPictureWidth() const {
    TheWorld().CheckSingle(eng::Single::kEngine, "Engine.GetPictureWidth");
    return TheWorld().scene.pictureWidth;
}

void Engine::SetWindowIcon(const std::string& file) {
    eng::Backend& backend = eng::OpenBackend("Engine.SetWindowIcon");
    eng::TextureData picture;
    std::string error;
    std::string path = eng::ResolvePath(file);
    // A picture can decode and still bring no plain pixels; it is refused here because the icon is
    // passed on as RGBA.
    if (eng::DecodePicture(path, &picture, &error) && picture.rgba.empty()) error = "a compressed picture";
    if (!error.empty()) {
        eng::Warn("Engine.SetWindowIcon: " + path + ": " + error + "; the window keeps the desktop's own icon");
        return;
    }
    backend.SetWindowIcon(picture.width, picture.height, picture.rgba);
}

void Engine::ProcessMessages() { eng::OpenBackend("Engine.ProcessMessages").PumpEvents(); }

bool Engine::QuitRequested() const {
    // Tested first, so a signal counts even when no backend is open.
    if (eng::SignalReceived()) return true;
    return TheEngine().backend && TheEngine().backend->CloseRequested();
}

// Works without a backend too. Title, cursor and wide picture settings stay, and a later
// InitFullscreen applies them again.
void Engine::Release() {
    eng::EngineState& e = TheEngine();
    if (e.backend) {
        e.backend->Close();
        e.backend.reset();
    }
    TheWorld().Release(eng::Single::kEngine);
}
