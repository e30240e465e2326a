// The whole program under X (a private Xvfb unless DISPLAY is set), played
// by a script through every screen: the option screens from the main menu,
// a course chosen, a ride with steering, a jump and shots, the pause menu
// with an option screen, resume, pause again, quit to the main menu, exit.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace {

constexpr int kEscape = 1, kEnter = 28, kSpace = 57, kShift = 42, kLeft = 203, kRight = 205, kUp = 200,
              kDown = 208, kScreenshot = 88;

// The script, written step by step.
class Script {
public:
    void Wait(int frames) { text_ << "frames " << frames << "\n"; }
    void Down(int key) { text_ << "key " << key << " down\n"; }
    void Up(int key) { text_ << "key " << key << " up\n"; }
    // A key tapped, then time for the menus' repeat gates to open again.
    void Tap(int key, int hold = 2) {
        Down(key);
        Wait(hold);
        Up(key);
        Wait(8);
    }
    void Taps(int key, int times) {
        for (int i = 0; i < times; ++i) Tap(key);
    }
    void Hold(int key, int frames) {
        Down(key);
        Wait(frames);
        Up(key);
    }
    void Shot() { Tap(kScreenshot, 1); }
    // Confirms the item under the crosshair and waits for the next screen.
    void Confirm() {
        Tap(kEnter, 3);
        Wait(40);
    }
    void Dump(const std::string& what, const std::string& fields) {
        text_ << "dump " << fields << "\n";
        labels_.push_back(what);
    }
    void Line(const std::string& line) { text_ << line << "\n"; }
    std::string Text() const { return text_.str(); }
    const std::vector<std::string>& Labels() const { return labels_; }

private:
    std::ostringstream text_;
    std::vector<std::string> labels_;
};

Script Playthrough() {
    Script s;
    s.Wait(150);  // the loading screens and the main menu sliding in
    s.Dump("main menu", "menuScreen inMenu levelFile");
    s.Shot();

    // Sound Options (item 3): effects up a little, accept (item 4).
    s.Taps(kDown, 2);
    s.Confirm();
    s.Dump("sound options", "menuScreen");
    s.Hold(kRight, 10);
    s.Wait(8);
    s.Shot();
    s.Taps(kDown, 3);
    s.Confirm();

    // Control Options (item 4): mouse sensitivity up one, cancel (item 16).
    s.Taps(kDown, 3);
    s.Confirm();
    s.Dump("control options", "menuScreen");
    s.Tap(kRight);
    s.Shot();
    s.Tap(kUp);
    s.Confirm();
    s.Dump("after control options", "menuScreen mouseSensitivity");

    // Graphics Options (item 5): draw distance up, accept (item 5).
    s.Taps(kDown, 4);
    s.Confirm();
    s.Dump("graphics options", "menuScreen");
    s.Tap(kDown);
    s.Hold(kRight, 10);
    s.Wait(8);
    s.Shot();
    s.Taps(kDown, 3);
    s.Confirm();
    s.Dump("after graphics options", "menuScreen drawDistance");

    // Select Level (item 1): the second course.
    s.Confirm();
    s.Dump("level select", "menuScreen listActive");
    s.Tap(kDown);
    s.Tap(kDown);
    s.Shot();
    s.Tap(kEnter, 3);
    s.Wait(150);  // the level loads
    s.Dump("riding", "inMenu levelFile currentAnim");

    // Ride: speed, steer left then right, jump, fire.
    s.Down(kShift);
    s.Wait(30);
    s.Hold(kLeft, 20);
    s.Hold(kRight, 20);
    s.Tap(kSpace, 3);
    s.Wait(20);
    s.Line("button 1 down");
    s.Wait(15);
    s.Shot();
    s.Wait(10);
    s.Line("button 1 up");
    s.Up(kShift);
    s.Wait(10);
    s.Shot();

    // Pause, Graphics Options (item 6) from there, accept, Resume.
    s.Tap(kEscape);
    s.Wait(20);
    s.Dump("paused", "menuScreen gamePaused");
    s.Shot();
    s.Taps(kDown, 5);
    s.Confirm();
    s.Dump("graphics from the pause menu", "menuScreen prevMenuScreen");
    s.Tap(kLeft);  // blood effects off
    s.Shot();
    s.Taps(kDown, 4);
    s.Confirm();
    s.Dump("back on the pause menu", "menuScreen gamePaused");
    s.Confirm();  // Resume
    s.Dump("resumed", "gamePaused menuChoice hudSlide bloodEffects");
    s.Wait(30);

    // Pause again and quit to the main menu (item 3).
    s.Tap(kEscape);
    s.Wait(20);
    s.Taps(kDown, 2);
    s.Tap(kEnter, 3);
    s.Wait(150);  // the menu level loads, the main menu slides in
    s.Dump("main menu again", "menuScreen inMenu levelFile");
    s.Shot();

    // Exit (item 2).
    s.Tap(kDown);
    s.Tap(kEnter, 3);
    s.Wait(60);
    s.Line("quit");  // only reached if Exit did not end the program
    return s;
}

struct GameRun {
    int status = -1;
    std::string out, err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The generated data folder, copied so the run's preferences and
// screenshots do not touch the build's own.
std::string FreshDataFolder(const std::string& base) {
    std::string data = base + "/Data";
    fs::remove_all(base);
    fs::create_directories(base);
    fs::copy(FROSTRIKE_DATA, data, fs::copy_options::recursive);
    fs::remove_all(data + "/Screenshots");
    fs::create_directories(data + "/Screenshots");
    fs::remove(data + "/preferences.txt");  // the game falls back to its defaults and writes a new one
    return data + "/";
}

GameRun RunGame(const std::string& base, const std::string& data, const Script& script) {
    std::ofstream(base + "/play.script") << script.Text();
    std::string command = std::string(WITH_XVFB) + " " + FROSTRIKE_BIN + " --windowed --seed 3 --data " + data +
                          " --script " + base + "/play.script > " + base + "/out.txt 2> " + base + "/err.txt";
    GameRun run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(base + "/out.txt");
    run.err = Slurp(base + "/err.txt");
    return run;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> bgr;  // bottom row first
};

Picture ReadBmp(const std::string& path) {
    std::string bytes = Slurp(path);
    Picture p;
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return p;
    auto u32 = [&bytes](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    uint32_t offset = u32(10);
    p.width = static_cast<int>(u32(18));
    p.height = static_cast<int>(u32(22));
    size_t row = (static_cast<size_t>(p.width) * 3 + 3) / 4 * 4;
    if (bytes.size() < offset + row * static_cast<size_t>(p.height)) return Picture{};
    for (int y = 0; y < p.height; ++y)
        p.bgr.insert(p.bgr.end(), bytes.begin() + static_cast<long>(offset + row * static_cast<size_t>(y)),
                     bytes.begin() + static_cast<long>(offset + row * static_cast<size_t>(y) + static_cast<size_t>(p.width) * 3));
    return p;
}

// How many of 64 grey levels the picture uses: a blank or single-colour
// frame uses one or two.
int GreyLevels(const Picture& p) {
    std::vector<bool> used(64);
    for (size_t i = 0; i + 2 < p.bgr.size(); i += 3) used[(p.bgr[i] + p.bgr[i + 1] + p.bgr[i + 2]) / 12] = true;
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

TEST(Playthrough, EveryScreenARideAPauseAndBackToTheMenu) {
    std::string base = (fs::temp_directory_path() / ("frostrike-playthrough-" + std::to_string(getpid()))).string();
    std::string data = FreshDataFolder(base);
    Script script = Playthrough();
    GameRun run = RunGame(base, data, script);
    ASSERT_EQ(run.status, 0) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);

    // Where the script found the game at each step.
    std::vector<std::string> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), script.Labels().size()) << run.out;
    std::map<std::string, std::string> at;
    for (size_t i = 0; i < lines.size(); ++i) at[script.Labels()[i]] = lines[i];
    using ::testing::HasSubstr;
    EXPECT_THAT(at["main menu"], HasSubstr("\"menuScreen\":\"Main\",\"inMenu\":true"));
    EXPECT_THAT(at["sound options"], HasSubstr("\"SoundOptions\""));
    EXPECT_THAT(at["control options"], HasSubstr("\"ControlOptions\""));
    EXPECT_THAT(at["after control options"], HasSubstr("\"mouseSensitivity\":0.003")) << "cancelled";
    EXPECT_THAT(at["graphics options"], HasSubstr("\"GraphicsOptions\""));
    EXPECT_THAT(at["after graphics options"], HasSubstr("\"drawDistance\":4000"));
    EXPECT_THAT(at["level select"], HasSubstr("\"SelectLevel\""));
    EXPECT_THAT(at["riding"], HasSubstr("\"inMenu\":false"));
    EXPECT_THAT(at["riding"], ::testing::Not(HasSubstr("\"levelFile\":\"\"")));
    EXPECT_THAT(at["paused"], HasSubstr("\"menuScreen\":\"Pause\",\"gamePaused\":true"));
    EXPECT_THAT(at["graphics from the pause menu"], HasSubstr("\"GraphicsOptions\",\"prevMenuScreen\":\"Pause\""));
    EXPECT_THAT(at["back on the pause menu"], HasSubstr("\"menuScreen\":\"Pause\""));
    EXPECT_THAT(at["resumed"], HasSubstr("\"gamePaused\":false,\"menuChoice\":1,\"hudSlide\":0,\"bloodEffects\":false"));
    EXPECT_THAT(at["main menu again"], HasSubstr("\"menuScreen\":\"Main\",\"inMenu\":true,\"levelFile\":\"\""));

    // The preferences file was written again, whole, with the accepted settings.
    std::string preferences = Slurp(data + "preferences.txt");
    std::regex wellFormed(
        "-?[0-9.]+,-?[0-9]+,\"[^\"\r\n]*\"\r\n"
        "[0-9.]+,-?1(,[0-9]+){12}\r\n"
        "#(TRUE|FALSE)#,[0-9]+,#(TRUE|FALSE)#,#(TRUE|FALSE)#\r\n");
    EXPECT_TRUE(std::regex_match(preferences, wellFormed)) << preferences;
    EXPECT_THAT(preferences, HasSubstr("\r\n#FALSE#,4000,"));
    EXPECT_THAT(preferences, ::testing::StartsWith("-800,"));

    // Every screenshot is a whole, varied picture.
    std::vector<std::string> shots;
    for (const auto& entry : fs::directory_iterator(data + "Screenshots")) shots.push_back(entry.path().string());
    std::sort(shots.begin(), shots.end());
    EXPECT_EQ(shots.size(), 10u);
    for (const std::string& shot : shots) {
        Picture p = ReadBmp(shot);
        ASSERT_EQ(p.width, 1024) << shot;
        ASSERT_EQ(p.height, 768) << shot;
        EXPECT_GE(GreyLevels(p), 8) << shot << " looks blank";
    }
    std::printf("playthrough pictures: %s\n", (data + "Screenshots").c_str());
}

}  // namespace
