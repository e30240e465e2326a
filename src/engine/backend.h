// What a device backend does for the engine. The engine front end keeps the
// CPU-side world and builds each frame's record; a backend shows it (OpenGL)
// or keeps it (headless), reads the devices and plays sound.
#pragma once

#include <memory>
#include <string>

#include "context.h"

namespace eng {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::string Name() const = 0;
    // Opens the window / device. Returns false with a reason on failure.
    virtual bool Open(int width, int height, std::string* error) = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
    virtual void ShowCursor(bool show) = 0;
    // Draws the frame record over the world as it stands and presents it.
    virtual void Present(const FrameRecord& frame, const World& world) = 0;
    // The last presented picture (width x 768) as 24-bit BGR rows, bottom row first.
    virtual bool ReadPicture(std::vector<uint8_t>* bgrBottomUp, int* width) = 0;
    // The window's drawable size in pixels, which the picture is fitted into.
    virtual void DrawableSize(int* width, int* height) const = 0;
    // Full screen on the desktop, or a window of the size it had as one.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void WindowSize(int* width, int* height) const = 0;
    // The window's icon: width x height RGBA pixels, top row first.
    virtual void SetWindowIcon(int width, int height, const std::vector<uint8_t>& rgba) = 0;
    // Triangles the last Present drew, or -1 when the backend does not draw
    // (the engine then counts what the frame asked for).
    virtual int64_t TrianglesDrawn() const { return -1; }
    // Draw calls the 3D pass of the last Present made, or -1 when the backend does not draw.
    virtual int64_t DrawCalls3D() const { return -1; }
    // Window events; keyboard and mouse state into Input() unless scripted.
    virtual void PumpEvents() = 0;
    virtual void CenterCursor(int x, int y) = 0;
    virtual bool CloseRequested() const = 0;
    virtual void ShowMessageBox(const std::string& title, const std::string& text) = 0;
    virtual void Close() = 0;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeSdlGlBackend();

}  // namespace eng
