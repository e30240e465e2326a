// The game's picture (1024x768, or wider with the wide picture). Where the
// window is exactly the picture's size and keeps its back buffer's pixels
// after a swap (a software renderer copies them out), frames are drawn
// straight into the window: no second picture to fill and copy each frame.
// Otherwise the picture lives in an off-screen framebuffer and the window
// shows it scaled to fit, aspect kept, with black bars. Either way a frame
// that is not cleared draws over the previous picture (but for the frame
// after a window drawn into changes size: the driver gives it new buffers,
// and that frame starts from black), and Read gives the picture last shown.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng::sdlgl {

struct ViewRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ViewRect&) const = default;
};

// The largest rectangle of the picture's aspect that fits the window, centred.
ViewRect FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

class PictureTarget {
public:
    PictureTarget() = default;
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;
    ~PictureTarget() { Destroy(); }

    // `windowKeepsPicture`: the window has a depth buffer and its back
    // buffer still holds the frame after a swap.
    bool Create(int width, int height, bool windowKeepsPicture, std::string* error);
    void Destroy();

    // Makes the picture the target of drawing, viewport and all: the window
    // itself when `windowAllowed` and it can hold the picture at this size,
    // else the off-screen framebuffer. `cleared`: the frame starts afresh and
    // need not carry the previous picture over. False if neither can be
    // drawn into.
    bool Bind(int drawableWidth, int drawableHeight, bool windowAllowed, bool cleared);
    // Shows the frame drawn since Bind in the window's back buffer (scaled,
    // bars cleared to black), unless it was drawn there.
    void ShowInWindow(int drawableWidth, int drawableHeight) const;
    // The picture as BGR rows, bottom row first (the order a BMP file keeps).
    void Read(std::vector<uint8_t>* bgrBottomUp) const;

    int width() const { return width_; }
    int height() const { return height_; }

    // Whether frames go straight into the window.
    bool inWindow() const { return inWindow_; }

private:
    bool CreateFramebuffer(std::string* error);
    // Copies the picture from one framebuffer to another (0: the window's), 1:1.
    void Copy(GLuint from, GLuint to) const;

    GLuint framebuffer_ = 0, color_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
    bool windowKeepsPicture_ = false;
    bool inWindow_ = false;      // the latest picture is the window's
    int windowWidth_ = 0, windowHeight_ = 0;  // the window's size when it last held it
    bool failureTold_ = false;
};

}  // namespace eng::sdlgl
