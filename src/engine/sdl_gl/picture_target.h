// The game's fixed-size picture (1024x768) lives in an off-screen framebuffer;
// the window shows it scaled to fit, aspect kept, with black bars.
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

    bool Create(int width, int height, std::string* error);
    void Destroy();

    // Makes the picture the target of drawing, viewport and all.
    void Bind() const;
    // Draws the picture into the window's framebuffer, bars cleared to black.
    void ShowInWindow(int drawableWidth, int drawableHeight) const;
    // The picture as BGR rows, bottom row first (the order a BMP file keeps).
    void Read(std::vector<uint8_t>* bgrBottomUp) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0, color_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace eng::sdlgl
