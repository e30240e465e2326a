// The real display: an SDL2 window with an OpenGL 3.3 core context. Each
// frame is drawn into the picture (1024x768, or wider with the wide picture;
// 3D pass, then the 2D overlay): straight into a window of the picture's
// size, else off screen and shown scaled into the window (picture_target.h).
// Alt+Enter switches between full screen and a window.
#include <epoxy/gl.h>

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "backend.h"
#include "context.h"
#include "device_input.h"
#include "engine.h"
#include "font_cache.h"
#include "game_pads.h"
#include "overlay_renderer.h"
#include "picture_target.h"
#include "texture_cache.h"
#include "world_renderer.h"
#include "x11_connection.h"

namespace eng {
namespace {

using namespace eng::sdlgl;

// A message box waits for a click: never show one where nobody can click.
bool MessageBoxesAllowed() {
    if (std::getenv("FROSTRIKE_NO_MESSAGEBOX") != nullptr) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return false;
    }
    return true;
}

// The smallest window the game opens or remembers.
constexpr int kSmallestWidth = 320, kSmallestHeight = 240;

bool IsAltEnter(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0 || (event.key.keysym.mod & KMOD_ALT) == 0) return false;
    SDL_Scancode key = event.key.keysym.scancode;
    return key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
}

std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "?";
}

class SdlGlBackend final : public Backend {
public:
    ~SdlGlBackend() override { Close(); }

    std::string Name() const override { return "sdl-gl"; }

    bool Open(int width, int height, std::string* error) override {
        Close();
        // The engine handles SIGINT and SIGTERM itself.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The desktop entry finds the window by this name; SDL reads it when
        // video starts. A value the player set in the environment wins.
        if (!GetConfig().appId.empty()) {
            SDL_SetHint(SDL_HINT_APP_NAME, GetConfig().appId.c_str());
            setenv("SDL_VIDEO_X11_WMCLASS", GetConfig().appId.c_str(), 0);
            setenv("SDL_VIDEO_WAYLAND_WMCLASS", GetConfig().appId.c_str(), 0);
        }
        WatchX11Connection();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            *error = std::string("SDL cannot start its video: ") + SDL_GetError();
            return false;
        }
        videoStarted_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // A window of the picture's size is drawn into directly and needs the
        // picture's depth buffer (a software renderer gives it memory only
        // once it is drawn into).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

        const Config& config = GetConfig();
        fullscreen_ = !config.windowed;
        windowedWidth_ = std::max(config.windowWidth, kSmallestWidth);
        windowedHeight_ = std::max(config.windowHeight, kSmallestHeight);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
        if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        int windowWidth = windowedWidth_, windowHeight = windowedHeight_;
        SDL_Rect desktop;
        if (fullscreen_ && SDL_GetDisplayBounds(0, &desktop) == 0) {
            // Placed over the whole display from the start: an X session without
            // a window manager would otherwise leave it where a window would go.
            x = desktop.x;
            y = desktop.y;
            windowWidth = desktop.w;
            windowHeight = desktop.h;
        }
        window_ = SDL_CreateWindow("Frostrike", x, y, windowWidth, windowHeight, flags);
        if (window_ == nullptr) {
            *error = std::string("SDL cannot open the game window: ") + SDL_GetError();
            Close();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ == nullptr) {
            *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
            Close();
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        if (epoxy_gl_version() < 33 || epoxy_is_desktop_gl() == 0) {
            *error = "OpenGL 3.3 or newer is needed; the driver gives " + GlString(GL_VERSION);
            Close();
            return false;
        }
        // A scripted run goes as fast as it can; a played one waits for the display.
        if (config.scripted) {
            SDL_GL_SetSwapInterval(0);
        } else if (SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
        Log("sdl-gl: video driver " + std::string(SDL_GetCurrentVideoDriver()) + ", window " +
            std::to_string(drawableWidth) + "x" + std::to_string(drawableHeight) +
            (config.windowed ? " windowed" : " full screen"));
        Log("sdl-gl: OpenGL " + GlString(GL_VERSION) + ", renderer " + GlString(GL_RENDERER) + " (" +
            GlString(GL_VENDOR) + ")");

        gpuReady_ = true;
        textures_.Create();
        windowKeepsPicture_ = WindowKeepsPicture();
        if (!picture_.Create(width, height, windowKeepsPicture_, error) || !fonts_.Create(error) || !overlay_.Create(error) ||
            !world_.Create(error)) {
            Close();
            return false;
        }
        input_.Attach(window_);
        pads_.Open(config.padMappingFile);
        WatchX11Window(window_);
        closeRequested_ = false;
        return true;
    }

    void DrawableSize(int* width, int* height) const override {
        *width = *height = 0;
        if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, width, height);
    }

    void SetFullscreen(bool fullscreen) override {
        if (window_ == nullptr || fullscreen == fullscreen_) return;
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        SDL_Rect desktop;
        // Over the whole display first, as at the start: an X session without
        // a window manager does not do it for a full-screen window.
        if (fullscreen && SDL_GetDisplayBounds(display, &desktop) == 0) {
            SDL_SetWindowPosition(window_, desktop.x, desktop.y);
            SDL_SetWindowSize(window_, desktop.w, desktop.h);
        }
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Warn(std::string("sdl-gl: cannot switch full screen: ") + SDL_GetError());
            if (fullscreen) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
            return;
        }
        fullscreen_ = fullscreen;
        if (!fullscreen) {
            SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
        Log(std::string("sdl-gl: ") + (fullscreen ? "full screen" : "windowed, " + std::to_string(windowedWidth_) + "x" +
                                                                       std::to_string(windowedHeight_)));
    }

    bool IsFullscreen() const override { return fullscreen_; }

    void WindowSize(int* width, int* height) const override {
        *width = windowedWidth_;
        *height = windowedHeight_;
    }

    void SetWindowIcon(int width, int height, const std::vector<uint8_t>& rgba) override {
        if (window_ == nullptr || width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
            return;
        // SDL reads the pixels in place; the surface does not own them.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                               width * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon == nullptr) {
            Warn(std::string("sdl-gl: no window icon: ") + SDL_GetError());
            return;
        }
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }

    void SetWindowTitle(const std::string& title) override {
        if (window_ != nullptr) SDL_SetWindowTitle(window_, title.c_str());
    }

    void ShowCursor(bool show) override {
        if (videoStarted_) input_.SetCursorFree(show);
    }

    void Present(const FrameRecord& frame, const World& world) override {
        // A window destroyed from outside is closed by the game's shutdown,
        // which comes at the next events; until then nothing is drawn into it.
        if (!gpuReady_ || X11WindowGoneNow()) return;
        if (frame.pictureWidth != picture_.width()) {
            std::string error;
            if (!picture_.Create(frame.pictureWidth, picture_.height(), windowKeepsPicture_, &error)) {
                Fatal("sdl-gl: " + error);
            }
        }
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
        // A notice goes over the window only, never into the picture.
        if (!picture_.Bind(drawableWidth, drawableHeight, frame.notice.empty(), frame.cleared)) return;
        // A frame the game did not clear draws over the previous picture.
        if (frame.cleared) {
            const Color4 c = WorldRenderer::ClearColor(frame, world);
            glClearColor(c.r, c.g, c.b, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        world_.Draw(frame, world, textures_);
        overlay_.Draw(frame.draws, picture_.width(), picture_.height(), world, textures_, fonts_);
        if (frame.showFrameRate) DrawFrameRate(world);
        picture_.ShowInWindow(drawableWidth, drawableHeight);
        if (!frame.notice.empty()) DrawNotice(frame.notice, world, drawableWidth, drawableHeight);
        SDL_GL_SwapWindow(window_);
        ReportGlErrors();
        // The pictures' pixels are let go once the display holds them, and
        // whatever is not drawn for a while (texture_cache.h); the heap gives
        // the pages they leave free back to the system. (Big
        // blocks are not kept out of the heap instead: the driver's blocks
        // that come and go each frame would fault in fresh pages each time.)
        textures_.EndFrame();
        if (textures_.TakePixelsLetGo()) malloc_trim(0);
    }

    int64_t TrianglesDrawn() const override { return gpuReady_ ? world_.trianglesLastFrame() : -1; }
    int64_t DrawCalls3D() const override { return gpuReady_ ? world_.drawCallsLastFrame() : -1; }

    bool ReadPicture(std::vector<uint8_t>* bgrBottomUp, int* width) override {
        if (!gpuReady_) return false;
        picture_.Read(bgrBottomUp);
        *width = picture_.width();
        return true;
    }

    void PumpEvents() override {
        if (!videoStarted_) return;
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                closeRequested_ = true;
            }
            X11WindowDestroyed(event);
            if (IsAltEnter(event)) {
                // The Enter of the chord is not the game's.
                input_.SwallowEnter();
                SetFullscreen(!fullscreen_);
                RunDisplayHook();
                continue;
            }
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_ &&
                (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0) {
                windowedWidth_ = std::max(event.window.data1, kSmallestWidth);
                windowedHeight_ = std::max(event.window.data2, kSmallestHeight);
                RunDisplayHook();
            }
            pads_.HandleEvent(event);
            input_.HandleEvent(event);
        }
        if (X11WindowGone() && !closeRequested_) {
            Log("sdl-gl: the window was destroyed from outside; the game closes");
            closeRequested_ = true;
        }
        input_.ReadState(gpuReady_ ? picture_.width() : 1024, gpuReady_ ? picture_.height() : 768, pads_.Read());
    }

    void CenterCursor(int x, int y) override {
        if (gpuReady_) input_.WarpToPicture(x, y, picture_.width(), picture_.height());
    }

    bool CloseRequested() const override { return closeRequested_; }

    void ShowMessageBox(const std::string& title, const std::string& text) override {
        if (!MessageBoxesAllowed()) return;
        input_.ReleaseMouse();
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_) != 0) {
            Warn(std::string("cannot show a message box: ") + SDL_GetError());
        }
    }

    void Close() override {
        input_.Detach();
        pads_.Close();
        if (gpuReady_) {
            world_.Destroy();
            overlay_.Destroy();
            fonts_.Destroy();
            textures_.Destroy();
            picture_.Destroy();
            gpuReady_ = false;
        }
        if (context_ != nullptr) SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        window_ = nullptr;
        StopWatchingX11Connection();
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
        ForgetX11Window();
    }

private:
    // Whether frames can be drawn straight into the window: it has a depth
    // buffer, and after a swap its back buffer still holds the frame (what a
    // frame that is not cleared and a screenshot read back both need). Two
    // frames of colours a hair from black are shown to find out.
    bool WindowKeepsPicture() {
        GLint depth = 0, stencil = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                              &stencil);
        while (glGetError() != GL_NO_ERROR) {
        }
        if (depth < 24 || stencil < 8) return false;
        for (float blue : {1.0f / 255, 2.0f / 255}) {
            glClearColor(0, 0, blue, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window_);
        }
        uint8_t pixel[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        const bool keeps = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 2;
        Log(std::string("sdl-gl: frames are drawn ") +
            (keeps ? "straight into a window of the picture's size" : "off screen and copied into the window"));
        return keeps;
    }

    // The engine's own counter in the top-left corner, over everything.
    void DrawFrameRate(const World& world) {
        Draw2D counter;
        counter.kind = Draw2D::Kind::kText;
        counter.text = std::to_string(static_cast<int>(Engine().GetFrameRate() + 0.5f)) + " fps";
        counter.x1 = 4;
        counter.y1 = 2;
        counter.colors = {EngineGlobals::RGBA(1, 1, 0, 1), 0, 0, 0};
        overlay_.Draw({counter}, picture_.width(), picture_.height(), world, textures_, fonts_);
    }

    // A line in a dark box near the bottom of the window, drawn over the
    // window after the picture is shown in it.
    void DrawNotice(const std::string& text, const World& world, int windowWidth, int windowHeight) {
        float width = 0, height = 0;
        OverlayRenderer::MeasureText(text, "", world, fonts_, &width, &height);
        constexpr float kPadding = 8;
        const float x = std::round((static_cast<float>(windowWidth) - width) / 2);
        const float y = std::round(static_cast<float>(windowHeight) * 0.85f);
        Draw2D box;
        box.kind = Draw2D::Kind::kTexture;
        box.x1 = x - kPadding;
        box.y1 = y - kPadding / 2;
        box.x2 = x + width + kPadding;
        box.y2 = y + height + kPadding / 2;
        box.colors.fill(EngineGlobals::RGBA(0, 0, 0, 0.6f));
        Draw2D line;
        line.kind = Draw2D::Kind::kText;
        line.text = text;
        line.x1 = line.x2 = x;
        line.y1 = line.y2 = y;
        line.colors.fill(EngineGlobals::RGBA(1, 1, 1, 1));
        overlay_.Draw({box, line}, windowWidth, windowHeight, world, textures_, fonts_);
    }

    void ReportGlErrors() {
        for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
            if (glErrorsReported_ < 10) Warn("OpenGL error " + std::to_string(code) + " while drawing a frame");
            ++glErrorsReported_;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    bool gpuReady_ = false;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    bool windowKeepsPicture_ = false;
    int windowedWidth_ = 1024, windowedHeight_ = 768;  // the window's size when it is one
    int glErrorsReported_ = 0;
    DeviceInput input_;
    GamePads pads_;
    PictureTarget picture_;
    TextureCache textures_;
    FontCache fonts_;
    OverlayRenderer overlay_;
    WorldRenderer world_;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlGlBackend() { return std::make_unique<SdlGlBackend>(); }

}  // namespace eng
