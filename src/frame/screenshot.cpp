#include <string>

#include "frame/game_state.h"
#include "frame/procedures.h"
#include "frame/user_files.h"

namespace {

std::string ScreenshotPath(int n) {
    return WritableUserFilePath("Screenshots\\ScreenShot" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".bmp");
}

}  // namespace

// Writes one picture in every frame the screenshot control is held; the
// numbering starts again at 00 each time the game starts.
void SaveScreenshot() {
    auto& g = G();
    if (g.screenshotRequested) {
        g.TimeElapsed = 1.0f;
        g.engine.DisplayFrameRate(false);
        g.engine.SaveScreenshot(ScreenshotPath(g.screenshotCounter));
        g.screenshotCounter = static_cast<int16_t>(g.screenshotCounter + 1);
    } else if (g.showFrameRate) {
        g.engine.DisplayFrameRate(true);
    }
}
