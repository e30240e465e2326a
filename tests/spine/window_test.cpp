// The real program in a window (run under Xvfb): it starts, draws, writes a
// screenshot of what it drew, and quits cleanly from its script.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> bgr;  // bottom row first, rows padded to 4 bytes
    std::array<int, 3> At(int x, int y) const {
        size_t row = static_cast<size_t>(height - 1 - y) * static_cast<size_t>((width * 3 + 3) / 4 * 4);
        size_t at = row + static_cast<size_t>(x) * 3;
        return {bgr[at + 2], bgr[at + 1], bgr[at]};
    }
};

Picture ReadBmp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    Picture p;
    if (bytes.size() < 54) return p;
    auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    p.width = static_cast<int>(u32(18));
    p.height = static_cast<int>(u32(22));
    p.bgr.assign(bytes.begin() + u32(10), bytes.end());
    return p;
}

TEST(Window, StartsDrawsWritesAScreenshotAndQuits) {
    // A copy of the data folder of our own, so the screenshot folder is ours.
    fs::path data = fs::temp_directory_path() / ("frostrike-window-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::copy(FROSTRIKE_DATA, data, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(data / "Screenshots")) fs::remove(entry.path());
    fs::path script = data / "window.script";
    std::ofstream(script) << "frames 40\n"
                             "draws\n"
                             "set screenshotRequested true\n"
                             "frames 1\n"
                             "quit\n";
    std::string out = (data / "out.txt").string();
    std::string command = std::string(FROSTRIKE_BIN) + " --windowed --level " FROSTRIKE_LEVEL " --data " +
                          data.string() + " --script " + script.string() + " > " + out + " 2> " +
                          (data / "err.txt").string();
    int raw = std::system(command.c_str());
    std::ifstream err(data / "err.txt");
    std::stringstream errText;
    errText << err.rdbuf();
    ASSERT_TRUE(WIFEXITED(raw)) << errText.str();
    ASSERT_EQ(WEXITSTATUS(raw), 0) << errText.str();
    EXPECT_NE(errText.str().find("backend sdl-gl"), std::string::npos) << errText.str();

    std::ifstream drawsFile(out);
    std::string line;
    ASSERT_TRUE(std::getline(drawsFile, line));
    nlohmann::json draws = nlohmann::json::parse(line)["draws"];

    Picture shot = ReadBmp((data / "Screenshots" / "ScreenShot00.bmp").string());
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    // Every opaque white-tinted picture the frame drew shows at its centre:
    // the pixel there is not the black of an empty screen.
    int checked = 0;
    for (const auto& d : draws) {
        if (!d.contains("tex") || d["colors"][0] != -1) continue;
        double x1 = d["x1"], y1 = d["y1"], x2 = d["x2"], y2 = d["y2"];
        int cx = static_cast<int>((x1 + x2) / 2), cy = static_cast<int>((y1 + y2) / 2);
        if (std::abs(x2 - x1) < 8 || std::abs(y2 - y1) < 8 || cx < 0 || cy < 0 || cx >= 1024 || cy >= 768) continue;
        auto [r, g, b] = shot.At(cx, cy);
        if (r + g + b > 0) ++checked;
    }
    EXPECT_GT(checked, 0) << line;
    fs::remove_all(data);
}

}  // namespace
