/*
 * Keeps the game's picture either in the window's back buffer or in an off-screen framebuffer, and
 * moves it between the two when the choice changes. Create fixes the size; each frame then calls
 * Bind, draws, and calls ShowInWindow, which has work to do only for an off-screen frame.
 * inWindow_ records where the latest picture is, and Bind, ShowInWindow and Read all go by it. The
 * framebuffer is made when first needed and kept until Destroy.
 */
#include "picture_target.h"

#include "context.h"

namespace eng::sdlgl {

// A 1024x768 picture in a 1920x1080 window has positive wideness, so it becomes 1440x1080 at x =
// 240; in an 800x800 window it becomes 800x600 at y = 100. Division rounds down, so the rectangle
// never exceeds the window, and 64-bit products avoid overflow. A size of zero or less gives an
// empty rectangle.
ViewRect FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    // Compare windowWidth/windowHeight with the picture's aspect in whole numbers.
    const int64_t wideness = int64_t{windowWidth} * pictureHeight - int64_t{windowHeight} * pictureWidth;
    ViewRect rect;
    if (wideness > 0) {  // bars left and right
        rect.height = windowHeight;
        rect.width = static_cast<int>(int64_t{windowHeight} * pictureWidth / pictureHeight);
    } else {  // bars above and below (or none)
        rect.width = windowWidth;
        rect.height = static_cast<int>(int64_t{windowWidth} * pictureHeight / pictureWidth);
    }
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}

// Can be called again for a new size: the old framebuffer goes first, and the new size is stored
// before CreateFramebuffer reads it.
bool PictureTarget::Create(int width, int height, bool windowKeepsPicture, std::string* error) {
    Destroy();
    width_ = width;
    height_ = height;
    windowKeepsPicture_ = windowKeepsPicture;
    inWindow_ = false;
    failureTold_ = false;
    // The framebuffer waits until a window of another size needs it; a
    // driver that cannot make one is told now all the same.
    return windowKeepsPicture || CreateFramebuffer(error);
}

bool PictureTarget::CreateFramebuffer(std::string* error) {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mip levels, and this texture has only level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        *error = "the off-screen picture framebuffer is incomplete (status " + std::to_string(status) + ")";
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Puts framebuffer_ back to 0, so a later Bind tries again instead of using an incomplete
        // framebuffer.
        Destroy();
        return false;
    }
    // New storage has undefined contents, and the first frame may draw without clearing.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void PictureTarget::Destroy() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_ != 0) glDeleteRenderbuffers(1, &depthStencil_);
    if (color_ != 0) glDeleteTextures(1, &color_);
    framebuffer_ = depthStencil_ = color_ = 0;
}

bool PictureTarget::Bind(int drawableWidth, int drawableHeight, bool windowAllowed, bool cleared) {
    // The window must match the picture exactly, because drawing straight into it leaves no step
    // that could scale.
    const bool direct =
        windowAllowed && windowKeepsPicture_ && drawableWidth == width_ && drawableHeight == height_;
    if (direct) {
        // The previous picture carries on in the window.
        if (!inWindow_ && framebuffer_ != 0 && !cleared) Copy(framebuffer_, 0);
        inWindow_ = true;
        windowWidth_ = drawableWidth;
        windowHeight_ = drawableHeight;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        if (framebuffer_ == 0) {
            std::string error;
            if (!CreateFramebuffer(&error)) {
                // Each Bind at such a size tries again, but the warning comes once until Create
                // resets the flag. inWindow_ keeps its value, so it still tells where the last
                // picture went.
                if (!failureTold_) Warn("sdl-gl: " + error + "; nothing is drawn at this window size");
                failureTold_ = true;
                return false;
            }
        }
        if (inWindow_ && !cleared) {
            // At an unchanged size the back buffer still holds the last frame, so it can be copied
            // out; this happens when windowAllowed turns false.
            if (drawableWidth == windowWidth_ && drawableHeight == windowHeight_) {
                Copy(0, framebuffer_);
            } else {
                // The window changed size, and the driver gave it new buffers:
                // the picture drawn into it is gone, so this frame starts from black.
                glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
                glClearColor(0, 0, 0, 1);
                // glClear leaves depth untouched while depth writes are masked off.
                glDepthMask(GL_TRUE);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            }
        }
        // Changed only after the test above, which needs to know where the previous frame went.
        inWindow_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    glViewport(0, 0, width_, height_);
    return true;
}

// Moves colour only, not depth or stencil. It leaves the window's framebuffer bound, so Bind binds
// its target afterwards.
void PictureTarget::Copy(GLuint from, GLuint to) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PictureTarget::ShowInWindow(int drawableWidth, int drawableHeight) const {
    if (inWindow_) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // A scissor rectangle left on would cut both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    const ViewRect view = FitPicture(width_, height_, drawableWidth, drawableHeight);
    // Black bars only where the picture leaves some.
    if (view.width != drawableWidth || view.height != drawableHeight) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // At equal size nearest copies the pixels exactly; linear is for scaling.
    const bool sameSize = view.width == width_ && view.height == height_;
    glBlitFramebuffer(0, 0, width_, height_, view.x, view.y, view.x + view.width, view.y + view.height,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PictureTarget::Read(std::vector<uint8_t>* bgrBottomUp) const {
    // Sized and zeroed first, so the caller gets a full black picture even when there is nothing
    // to read.
    bgrBottomUp->assign(static_cast<size_t>(width_) * height_ * 3, 0);
    if (!inWindow_ && framebuffer_ == 0) return;  // nothing drawn yet
    glBindFramebuffer(GL_READ_FRAMEBUFFER, inWindow_ ? 0 : framebuffer_);
    // Only the window has a back buffer to choose; the off-screen framebuffer reads its colour
    // attachment by default.
    if (inWindow_) glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad rows: at width 1366 a row is 4098 bytes but would take
    // 4100, running past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_BGR, GL_UNSIGNED_BYTE, bgrBottomUp->data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace eng::sdlgl
