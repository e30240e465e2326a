// The backend without any device: frames are kept as records, the picture
// is black, nothing asks to close. Its "window" has the configured window
// size, full screen or not, so the wide picture can be laid out headless.
#include "backend.h"

namespace eng {

namespace {

class HeadlessBackend : public Backend {
public:
    std::string Name() const override { return "headless"; }
    bool Open(int, int, std::string*) override {
        fullscreen_ = !GetConfig().windowed;
        return true;
    }
    void SetWindowTitle(const std::string&) override {}
    void ShowCursor(bool) override {}
    void Present(const FrameRecord& frame, const World&) override { pictureWidth_ = frame.pictureWidth; }
    bool ReadPicture(std::vector<uint8_t>* bgrBottomUp, int* width) override {
        *width = pictureWidth_;
        bgrBottomUp->assign(static_cast<size_t>(pictureWidth_) * 768 * 3, 0);
        return true;
    }
    void DrawableSize(int* width, int* height) const override { WindowSize(width, height); }
    void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool IsFullscreen() const override { return fullscreen_; }
    void WindowSize(int* width, int* height) const override {
        *width = GetConfig().windowWidth;
        *height = GetConfig().windowHeight;
    }
    void SetWindowIcon(int, int, const std::vector<uint8_t>&) override {}
    void PumpEvents() override {}
    void CenterCursor(int, int) override {}
    bool CloseRequested() const override { return false; }
    void ShowMessageBox(const std::string&, const std::string&) override {}
    void Close() override {}

private:
    bool fullscreen_ = false;
    int pictureWidth_ = 1024;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace eng
