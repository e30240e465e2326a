// The game as a packager installs it and a player runs it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "installed_game.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The id names the desktop entry, the metainfo and the icon files, and the entry's window class
// and icon must equal it too.
const std::string kAppId = FROSTRIKE_APP_ID;
// Looked for in both the manual page and the --help text, so an option added here has to be
// described in both.
const char* const kOptions[] = {"--data",  "--user-dir", "--windowed", "--fullscreen", "--headless", "--script",
                                "--seed",  "--level",    "--replay",   "--help",       "--version"};

// One install for the whole suite, its data folder read-only.
class Installed : public ::testing::Test {
protected:
    // A failed install is kept as text instead of being asserted here, so that SetUp can report it
    // for each test. The data folder is made read-only after the install, since the install itself
    // has to write there; that is what sends the player's files to a user folder in these tests.
    static void SetUpTestSuite() {
        scratch_ = std::make_unique<ScratchFolder>("installed");
        install_.prefix = scratch_->path() / "prefix";
        installProblem_ = InstallInto(install_.prefix);
        if (installProblem_.empty()) SetTreeWritable(install_.data(), false);
    }
    // Lets go of the scratch folder when the suite ends instead of at program exit. The other two
    // statics keep their values until the next suite's set-up writes them again.
    static void TearDownTestSuite() { scratch_.reset(); }

    // A fatal failure here keeps the test body from running, so no test works on a broken install.
    // Each test gets a player folder named after itself, with a home inside it.
    void SetUp() override {
        ASSERT_EQ(installProblem_, "");
        player_ = std::make_unique<ScratchFolder>(
            std::string("player-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        home_ = player_->path() / "home";
        MakePlayerFolder(home_);
        // Taken last, just before the test body, and compared in TearDown.
        dataBefore_ = FilesUnder(install_.data());
    }
    // Runs after failed test bodies too. Comparing the whole maps catches a file added or removed
    // as well as one whose recorded numbers changed.
    void TearDown() override {
        EXPECT_EQ(FilesUnder(install_.data()), dataBefore_) << "the installed data folder was changed";
    }

    static std::unique_ptr<ScratchFolder> scratch_;
    static Install install_;
    // Empty when the install succeeded, otherwise what went wrong.
    static std::string installProblem_;
    std::unique_ptr<ScratchFolder> player_;
    fs::path home_;
    std::map<std::string, std::pair<uintmax_t, long long>> dataBefore_;
};

std::unique_ptr<ScratchFolder> Installed::scratch_;
Install Installed::install_;
std::string Installed::installProblem_;

// Expects one whole JSON value on each line. The parser throws on anything else, a blank line
// included, which fails the test; a newline at the very end adds no line.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    std::string bytes = ReadText(file);
    // The width and height end at byte 24, so a shorter file cannot be read. The result {0, 0}
    // matches no icon size, so a bad file fails the comparison in the caller.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // The cast keeps a byte of 0x80 or more from being sign-extended over the bits already
        // gathered. The bytes 0, 0, 1, 0 give 256.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// Gives the value of the first line that starts with the key and "=", so "Exec=frostrike" gives
// "frostrike" for "Exec". The "=" keeps a longer key with the same beginning from matching. Groups
// are not looked at, and a missing key gives an empty string.
std::string DesktopValue(const std::string& entry, const std::string& key) {
    std::istringstream in(entry);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

TEST_F(Installed, EveryFileIsInItsPlace) {
    const fs::path share = install_.prefix / "share";
    EXPECT_TRUE(fs::is_regular_file(install_.program()));
    EXPECT_TRUE(fs::is_regular_file(install_.data() / "Levels" / "MainMenu" / "MainMenu.lvl"));
    EXPECT_TRUE(fs::is_regular_file(share / "applications" / (kAppId + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(share / "metainfo" / (kAppId + ".metainfo.xml")));
    EXPECT_TRUE(fs::is_regular_file(share / "man" / "man6" / "frostrike.6"));
    // The size is read from each picture itself, so an icon put in the wrong size's folder fails.
    for (uint32_t size : {48u, 128u, 256u}) {
        std::string box = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(share / "icons" / "hicolor" / box / "apps" / (kAppId + ".png")), std::make_pair(size, size))
            << box;
    }
    EXPECT_THAT(ReadText(share / "icons" / "hicolor" / "scalable" / "apps" / (kAppId + ".svg")),
                HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(fs::is_regular_file(install_.data() / "icon.png")) << "the window's icon";
    // A player's files in the build's data folder are not installed.
    EXPECT_FALSE(fs::exists(install_.data() / "tv3d_debug.txt"));
    EXPECT_FALSE(fs::exists(install_.data() / "Screenshots"));
}

// Nothing installed points back at the build: a packager's tree holds no
// path of the machine it was built on.
TEST_F(Installed, NoInstalledFileNamesTheBuildFolder) {
    // The normal form has no "." or ".." parts left, so the search is for the plain spelling of
    // the path. It works on the text alone and does not touch the disk.
    const std::string build = fs::path(FROSTRIKE_BUILD_DIR).lexically_normal().string();
    const std::string source = fs::path(FROSTRIKE_SOURCE_DIR).lexically_normal().string();
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(install_.prefix)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // The program and the pictures are searched as raw bytes too, not just the text files.
        std::string bytes = ReadText(entry.path());
        EXPECT_EQ(bytes.find(build), std::string::npos) << entry.path() << " names the build folder " << build;
        EXPECT_EQ(bytes.find(source), std::string::npos) << entry.path() << " names the source folder " << source;
    }
    // Without this an empty or nearly empty prefix would pass, as the loop would have next to
    // nothing to look at.
    EXPECT_GT(files, 100u);
}

TEST_F(Installed, TheDefaultPreferencesNameTheInstalledMusicFolder) {
    std::string music = (install_.data() / "Music").lexically_normal().string();
    // Compared byte for byte, with the CRLF line ends. The -2000 is the music volume and the 3000
    // the draw distance, as the test of the player's own preferences reads them back.
    EXPECT_EQ(ReadText(install_.data() / "preferences.txt"),
              "-1200,-2000,\"" + music + "\"\r\n"
              "0.003,1,57,42,203,205,44,45,46,47,48,49,88,25\r\n"
              "#TRUE#,3000,#TRUE#,#FALSE#\r\n");
}

// Where the player's files go when the data folder cannot be written.
struct UserFolderCase {
    const char* name;
    // Tells a variable that is not set from one set to an empty string; both are tried below.
    bool setXdg;
    const char* xdgValue;  // relative to the player's scratch folder when it starts without '/'
    const char* expected;  // relative to the scratch folder
};

// Inherits the suite set-up as well, so these cases run on an install of their own, made after the
// other suite's or before it.
class PlayerFilesUnderTheUserFolder : public Installed, public ::testing::WithParamInterface<UserFolderCase> {};

TEST_P(PlayerFilesUnderTheUserFolder, PreferencesScreenshotAndLogLandThere) {
    const UserFolderCase& c = GetParam();
    // HOME lies inside the scratch folder, so the fallback below it can be checked and counted
    // too.
    std::vector<std::pair<std::string, std::string>> env = {{"HOME", home_.string()}};
    if (c.setXdg) {
        std::string value = c.xdgValue;
        // A leading '@' stands for the player's scratch folder, so "@xdg" becomes an absolute path
        // to a folder that is made first. Any other value is passed on as it is, which is how
        // "xdg" stays relative.
        if (!value.empty() && value[0] == '@') {
            value = (player_->path() / value.substr(1)).string();
            MakePlayerFolder(value);
        }
        env.push_back({"XDG_DATA_HOME", value});
    }
    CommandRun run = RunAsPlayer(install_, kScreenshotThenExit, env);
    ASSERT_EQ(run.status, 0) << run.err;
    fs::path user = player_->path() / c.expected;
    // On a first run the player's copy must equal the installed default exactly.
    EXPECT_EQ(ReadText(user / "preferences.txt"), ReadText(install_.data() / "preferences.txt"));
    EXPECT_TRUE(fs::is_regular_file(user / "Screenshots" / "ScreenShot00.bmp")) << run.err;
    EXPECT_THAT(ReadText(user / "tv3d_debug.txt"), HasSubstr("engine: data folder " + install_.data().string()));
    // Nothing anywhere else in the player's folders.
    size_t files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(player_->path()))
        if (e.is_regular_file()) ++files;
    // The preferences, the screenshot and the log. The count covers the home and the XDG folder
    // together, so a second copy in the place not chosen would fail.
    EXPECT_EQ(files, 3u);
}

// The last three cases share one expected folder, since a variable that is unset, empty or
// relative leads to the same fallback under HOME. The case name becomes part of the test name, so
// it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Installed, PlayerFilesUnderTheUserFolder,
    ::testing::Values(UserFolderCase{"XdgDataHome", true, "@xdg", "xdg/frostrike"},
                      UserFolderCase{"NoXdgDataHome", false, "", "home/.local/share/frostrike"},
                      UserFolderCase{"EmptyXdgDataHome", true, "", "home/.local/share/frostrike"},
                      UserFolderCase{"RelativeXdgDataHomeIsIgnored", true, "xdg", "home/.local/share/frostrike"}),
    [](const ::testing::TestParamInfo<UserFolderCase>& info) { return info.param.name; });

// The same script runs twice with the same environment. The player's file is written between the
// runs, so a change in the dumped values comes from that file.
TEST_F(Installed, ThePlayersOwnPreferencesWinOverTheDefault) {
    fs::path user = player_->path() / "xdg" / "frostrike";
    MakePlayerFolder(player_->path() / "xdg");
    const std::string script = "frames 60\ndump drawDistance musicVolume savedMusicFolder\nquit\n";
    const std::vector<std::pair<std::string, std::string>> env = {{"HOME", home_.string()},
                                                                  {"XDG_DATA_HOME", (player_->path() / "xdg").string()}};

    CommandRun first = RunAsPlayer(install_, script, env);
    ASSERT_EQ(first.status, 0) << first.err;
    auto lines = JsonLines(first.out);
    ASSERT_EQ(lines.size(), 1u) << first.out;
    EXPECT_EQ(lines[0]["drawDistance"], 3000);
    EXPECT_EQ(lines[0]["savedMusicFolder"], (install_.data() / "Music").lexically_normal().string());

    MakePlayerFolder(user);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the second run. Its draw distance of 5000 and music volume of -2800 differ from the
    // default's 3000 and -2000, so the dump shows which file was read.
    std::ofstream(user / "preferences.txt")
        << "-400,-2800,\"" + (install_.data() / "Music").string() + "\"\r\n"
           "0.003,1,57,42,203,205,44,45,46,47,48,49,88,25\r\n#TRUE#,5000,#TRUE#,#FALSE#\r\n";
    CommandRun second = RunAsPlayer(install_, script, env);
    ASSERT_EQ(second.status, 0) << second.err;
    lines = JsonLines(second.out);
    ASSERT_EQ(lines.size(), 1u) << second.out;
    EXPECT_EQ(lines[0]["drawDistance"], 5000);
    EXPECT_EQ(lines[0]["musicVolume"], -2800);
}

TEST_F(Installed, UserDirTakesThePlayersFiles) {
    fs::path chosen = player_->path() / "chosen";
    MakePlayerFolder(chosen);
    // This folder exists and is named in XDG_DATA_HOME, so it would be a usable choice; it must
    // still be empty at the end because --user-dir comes first.
    MakePlayerFolder(player_->path() / "xdg");
    CommandRun run = RunAsPlayer(install_, kScreenshotThenExit,
                                 {{"HOME", home_.string()}, {"XDG_DATA_HOME", (player_->path() / "xdg").string()}},
                                 "--user-dir " + Quoted(chosen.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(chosen / "preferences.txt"));
    EXPECT_TRUE(fs::is_regular_file(chosen / "Screenshots" / "ScreenShot00.bmp"));
    EXPECT_TRUE(fs::is_regular_file(chosen / "tv3d_debug.txt"));
    EXPECT_TRUE(fs::is_empty(player_->path() / "xdg"));
}

TEST_F(Installed, TheDesktopEntryValidatesAndNamesTheWindowAndIcon) {
    // An empty path means the tool was not found. The test then fails with the package to install,
    // rather than being skipped.
    ASSERT_STRNE(DESKTOP_FILE_VALIDATE, "") << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    fs::path entry = install_.prefix / "share" / "applications" / (kAppId + ".desktop");
    CommandRun run = RunCommand(std::string(DESKTOP_FILE_VALIDATE) + " " + Quoted(entry.string()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Both streams must be empty too, so a remark printed along with status 0 also fails.
    EXPECT_EQ(run.out + run.err, "");
    std::string text = ReadText(entry);
    // Desktops use this key to match a running window to its entry, and so to its icon.
    EXPECT_EQ(DesktopValue(text, "StartupWMClass"), kAppId);
    EXPECT_EQ(DesktopValue(text, "Icon"), kAppId);
    EXPECT_EQ(DesktopValue(text, "Exec"), "frostrike");
    EXPECT_EQ(DesktopValue(text, "Categories"), "Game;ActionGame;SportsGame;");
}

TEST_F(Installed, TheMetainfoValidatesAndRatesViolenceAndBlood) {
    ASSERT_STRNE(APPSTREAMCLI, "") << "appstreamcli is missing (Debian package appstream)";
    fs::path metainfo = install_.prefix / "share" / "metainfo" / (kAppId + ".metainfo.xml");
    // Without network access the result does not depend on outside servers, and without colour
    // codes the remark letters stand at the start of their lines, where the checks below look for
    // them.
    CommandRun run = RunCommand(std::string(APPSTREAMCLI) + " validate --pedantic --no-net --no-color " +
                                Quoted(metainfo.string()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_THAT(run.out, Not(HasSubstr("\nP: "))) << "not even a pedantic remark: " << run.out;
    EXPECT_THAT(run.out, Not(HasSubstr("\nI: "))) << run.out;
    std::string text = ReadText(metainfo);
    EXPECT_THAT(text, HasSubstr("<id>" + kAppId + "</id>"));
    EXPECT_THAT(text, HasSubstr("<project_license>GPL-3.0-or-later</project_license>"));
    EXPECT_THAT(text, HasSubstr("<metadata_license>CC0-1.0</metadata_license>"));
    EXPECT_THAT(text, HasSubstr("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"));
    EXPECT_THAT(text, HasSubstr("<binary>frostrike</binary>"));
    EXPECT_THAT(text, HasSubstr("<control>gamepad</control>"));
    // People are shot, bleed and lie where they fell.
    EXPECT_THAT(text, HasSubstr("<content_attribute id=\"violence-realistic\">moderate"));
    EXPECT_THAT(text, HasSubstr("<content_attribute id=\"violence-bloodshed\">moderate"));
    EXPECT_THAT(text, HasSubstr("<content_attribute id=\"violence-desecration\">mild"));
    // The build's version is joined into the text when compiling, so a version raised without a
    // release entry in the metainfo fails here.
    EXPECT_THAT(text, HasSubstr("<release version=\"" FROSTRIKE_VERSION "\""));
}

TEST_F(Installed, TheManualPageRendersEveryOptionAndTheUserFolder) {
    ASSERT_STRNE(MAN_PROGRAM, "") << "man is missing (Debian package man-db)";
    fs::path page = install_.prefix / "share" / "man" / "man6" / "frostrike.6";
    // A fixed width keeps the line breaks from depending on the terminal. Formatting warnings go
    // to the error stream, which is why that must be empty below.
    CommandRun run = RunCommand("MANWIDTH=100 " + std::string(MAN_PROGRAM) + " --warnings -l " + Quoted(page.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, HasSubstr("FROSTRIKE(6)"));
    for (const char* option : kOptions) EXPECT_THAT(run.out, HasSubstr(option)) << option;
    for (const char* file : {"preferences.txt", "settings.txt", "Screenshots/ScreenShot00.bmp", "tv3d_debug.txt",
                             "$XDG_DATA_HOME/frostrike", "~/.local/share/frostrike"})
        EXPECT_THAT(run.out, HasSubstr(file)) << file;
    // The prefix installed to, not the one the build was configured with.
    EXPECT_THAT(run.out, HasSubstr(fs::path(install_.data()).lexically_normal().string()));
}

TEST_F(Installed, HelpListsEveryOptionAndVersionGivesTheVersion) {
    std::string program = Quoted(install_.program().string());
    CommandRun help = RunCommand(program + " --help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : kOptions) EXPECT_THAT(help.out, HasSubstr(option)) << option;
    CommandRun version = RunCommand(program + " --version");
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, so nothing else may be printed with the version.
    EXPECT_EQ(version.out, "frostrike " FROSTRIKE_VERSION "\n");
}

// Each case must end with status 2 and put both the reason and the usage on the error stream,
// leaving the normal output empty for scripts that read it.
TEST_F(Installed, ABadCommandLineSaysWhatIsWrongAndShowsTheUsage) {
    std::string program = Quoted(install_.program().string());
    struct Case {
        const char* arguments;
        const char* reason;
    };
    // In the second and third cases the option stands last, with no value after it.
    for (const Case& c : {Case{"--frobnicate", "unknown option \"--frobnicate\""},
                          Case{"--user-dir", "--user-dir needs a folder"},
                          Case{"--data", "--data needs a folder"},
                          Case{"--windowed --fullscreen", "--windowed and --fullscreen cannot both be given"}}) {
        CommandRun run = RunCommand(program + " " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_THAT(run.err, HasSubstr(c.reason)) << c.arguments;
        EXPECT_THAT(run.err, HasSubstr("usage: frostrike")) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
}

// Installed where the player may write (a prefix of their own), the data
// folder keeps the player's files as a build does.
TEST(InstalledWritable, APlayersOwnInstallKeepsItsFilesInTheDataFolder) {
    ScratchFolder scratch("installed-writable");
    Install install{scratch.path() / "prefix"};
    ASSERT_EQ(InstallInto(install.prefix), "");
    MakePlayerFolder(install.data());
    // Read between the install and the run, so a different time afterwards shows that the game
    // wrote the preferences in place.
    const fs::file_time_type defaultWritten = fs::last_write_time(install.data() / "preferences.txt");
    fs::path xdg = scratch.path() / "xdg";
    MakePlayerFolder(xdg);
    MakePlayerFolder(scratch.path() / "home");
    CommandRun run = RunAsPlayer(install, kScreenshotThenExit,
                                 {{"HOME", (scratch.path() / "home").string()}, {"XDG_DATA_HOME", xdg.string()}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(install.data() / "Screenshots" / "ScreenShot00.bmp"));
    EXPECT_TRUE(fs::is_regular_file(install.data() / "tv3d_debug.txt"));
    EXPECT_NE(fs::last_write_time(install.data() / "preferences.txt"), defaultWritten);
    // XDG_DATA_HOME is set to a real folder here, yet a data folder that can be written comes
    // before it and before HOME.
    EXPECT_TRUE(fs::is_empty(xdg));
    EXPECT_TRUE(fs::is_empty(scratch.path() / "home"));
}

}  // namespace
