// The backend without any device: frames are kept as records, the picture
// is black, nothing asks to close.
#include "backend.h"

namespace eng {

namespace {

class HeadlessBackend : public Backend {
public:
    std::string Name() const override { return "headless"; }
    bool Open(int width, int height, std::string*) override {
        width_ = width;
        height_ = height;
        return true;
    }
    void SetWindowTitle(const std::string&) override {}
    void ShowCursor(bool) override {}
    void Present(const FrameRecord&, const World&) override {}
    bool ReadPicture(std::vector<uint8_t>* bgrBottomUp) override {
        bgrBottomUp->assign(static_cast<size_t>(1024) * 768 * 3, 0);
        return true;
    }
    void PumpEvents() override {}
    void CenterCursor(int, int) override {}
    bool CloseRequested() const override { return false; }
    void ShowMessageBox(const std::string&, const std::string&) override {}
    void Close() override {}

private:
    int width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace eng
