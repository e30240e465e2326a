#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>

#include "engine/context.h"
#include "state/game_state.h"
#include "view/view.h"
#include "state/user_files.h"

namespace {

// The counter is a 16-bit Integer: no picture is numbered past it.
constexpr int kLastNumber = 32767;

std::string ScreenshotName(int n, const char* ending) {
    return "ScreenShot" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ending;
}

std::string ScreenshotPath(const std::string& name) { return WritableUserFilePath("Screenshots\\" + name); }

// The highest n of the ScreenShotNN.bmp files already in the folder (the
// player's pictures of earlier sessions), -1 when there are none.
int HighestTakenNumber() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(eng::ResolvePath(UserFilePath("Screenshots")), error);
    int highest = -1;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view kStart = "ScreenShot", kEnd = ".bmp";
        if (name.size() <= kStart.size() + kEnd.size() || !name.starts_with(kStart) || !name.ends_with(kEnd)) continue;
        const char* first = name.data() + kStart.size();
        const char* last = name.data() + name.size() - kEnd.size();
        int n = -1;
        auto [end, problem] = std::from_chars(first, last, n);
        if (problem == std::errc() && end == last && n >= 0 && n <= kLastNumber) highest = std::max(highest, n);
    }
    return highest;
}

}  // namespace

// Writes one picture in every frame the screenshot control is held. The
// numbering goes on after the highest picture already in the folder, so a
// new session never writes over the pictures of the one before. With PNG
// screenshots on, a PNG copy goes beside the BMP. A notice over the window,
// never in the picture, names what was saved.
void SaveScreenshot() {
    auto& g = G();
    if (g.screenshotRequested) {
        g.TimeElapsed = 1.0f;
        g.engine.DisplayFrameRate(false);
        const int number = std::max<int>(g.screenshotCounter, HighestTakenNumber() + 1);
        if (number > kLastNumber) {
            eng::Warn("Screenshots: every number up to ScreenShot" + std::to_string(kLastNumber) +
                      ".bmp is taken; no screenshot taken");
            return;
        }
        const std::string name = ScreenshotName(number, ".bmp");
        std::string saved;
        if (g.engine.SaveScreenshot(ScreenshotPath(name))) saved = name;
        if (g.pngScreenshots != 0) {
            const std::string png = ScreenshotName(number, ".png");
            if (g.engine.SaveScreenshot(ScreenshotPath(png))) saved += (saved.empty() ? "" : ", ") + png;
        }
        if (!saved.empty()) g.engine.ShowNotice("Screenshot saved: " + saved);
        g.screenshotCounter = static_cast<GameState::Integer>(std::min(number + 1, kLastNumber));
    } else if (g.showFrameRate) {
        g.engine.DisplayFrameRate(true);
    }
}
