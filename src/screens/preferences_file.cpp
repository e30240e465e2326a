// Reading and writing the player's preferences file.
#include "screens/preferences_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/context.h"
#include "engine/file_bytes.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "screens/screens.h"
#include "state/replace_file.h"
#include "race/race.h"
#include "state/user_files.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

const char* const kFileName = "preferences.txt";

// One value of a line: how to read it back into the record and how to write it.
struct Setting {
    // Decides the path in ReadLine: kFolder goes to ReadFolder, kBoolean through ReadBooleanText,
    // kNumber through ParseDecimal.
    enum class Kind { kNumber, kBoolean, kFolder } kind;
    const char* what;      // "the jump key"
    const char* expected;  // what a good value is, for the warning
    // Asked before store, so a value that fails leaves the default standing. Both are null for the
    // music folder, which is why ReadLine must branch on kFolder before it reaches them.
    std::function<bool(double)> fits;
    std::function<void(double)> store;
    // The current value as the file spells it. Warnings use it too: as store has not run by then,
    // it names the default being kept.
    std::function<std::string()> text;
};

std::string BooleanText(bool value) { return value ? "#TRUE#" : "#FALSE#"; }

// True when cutting off the fraction changes nothing: 57 passes, while 57.5 becomes 57 and fails.
bool Whole(double v) { return std::trunc(v) == v; }

// Takes store and text from the caller because the two volumes have different types, float and
// int16_t, so one member pointer could not serve both.
Setting Volume(const char* what, std::function<void(double)> store, std::function<std::string()> text) {
    return {Setting::Kind::kNumber, what, "a volume from -10000 to 0", [](double v) { return v >= -10000 && v <= 0; },
            std::move(store), std::move(text)};
}

// The lambdas capture only the member pointer and ask G() for the record when they are called. The
// range in fits also keeps the cast to int16_t from overflowing.
Setting Key(const char* what, int16_t GameState::*field) {
    return {Setting::Kind::kNumber,
            what,
            "a key code from 1 to 255",
            [](double v) { return Whole(v) && v >= 1 && v <= 255; },
            [field](double v) { G().*field = static_cast<int16_t>(v); },
            [field] { return std::to_string(G().*field); }};
}

// fits accepts everything because ReadBooleanText may also hand back a plain number. Any value but
// 0 counts as true, so a 2 in the file is written back as #TRUE#.
Setting Flag(const char* what, bool GameState::*field) {
    return {Setting::Kind::kBoolean, what, "#TRUE# or #FALSE#", [](double) { return true; },
            [field](double v) { G().*field = v != 0; }, [field] { return BooleanText(G().*field); }};
}

// The folder actually written to the file: the listing's, unless the
// format cannot hold it.
std::string& WrittenFolder() {
    // Lives as long as the program, so the last folder that could be written is still known when a
    // later one cannot be.
    static std::string folder;
    return folder;
}

// The order here is the file format: the outer index is the line, the inner one the place on it.
// Reading and writing both follow it, so inserting or moving a setting shifts the values after it
// in files players already have. A new line also needs its entry in ReadPreferences' lineNames.
std::vector<std::vector<Setting>> FileLayout() {
    using GS = GameState;
    return {
        {
            Volume("the effects volume", [](double v) { G().effectsVolume = static_cast<float>(v); },
                   [] { return FormatSingle(G().effectsVolume); }),
            Volume("the music volume", [](double v) { G().musicVolume = static_cast<int16_t>(v); },
                   [] { return std::to_string(G().musicVolume); }),
            {Setting::Kind::kFolder, "the music folder", "a folder in double quotes", nullptr, nullptr,
             [] { return "\"" + WrittenFolder() + "\""; }},
        },
        {
            {Setting::Kind::kNumber, "the mouse sensitivity", "a number from 0.0001 to 0.1",
             [](double v) { return v >= 0.0001 && v <= 0.1; },
             [](double v) { G().mouseSensitivity = static_cast<float>(v); },
             [] { return FormatSingle(G().mouseSensitivity); }},
            {Setting::Kind::kNumber, "the mouse invert", "1 or -1", [](double v) { return v == 1 || v == -1; },
             [](double v) { G().mouseInvert = static_cast<int16_t>(v); },
             [] { return std::to_string(G().mouseInvert); }},
            Key("the jump key", &GS::keyJump),
            Key("the speed key", &GS::keySpeed),
            Key("the left key", &GS::keyLeft),
            Key("the right key", &GS::keyRight),
            Key("the Crail key", &GS::keyCrail),
            Key("the IndyNose key", &GS::keyIndy),
            Key("the Method key", &GS::keyMethod),
            Key("the Iguana key", &GS::keyIguana),
            Key("the Nuclear key", &GS::keyNuclear),
            Key("the Tailgrab key", &GS::keyTail),
            Key("the screenshot key", &GS::keyScreenshot),
            Key("the next-song key", &GS::keySong),
        },
        {
            Flag("the blood effects", &GS::bloodEffects),
            {Setting::Kind::kNumber, "the draw distance", "a distance from 1000 to 9000",
             [](double v) { return v >= 1000 && v <= 9000; },
             [](double v) { G().drawDistance = static_cast<float>(v); },
             [] { return FormatSingle(G().drawDistance); }},
            Flag("the falling snow", &GS::fallingSnow),
            Flag("the frame rate", &GS::showFrameRate),
        },
    };
}

// The file holds three short lines; anything much longer is not one of ours.
constexpr size_t kMostPreferencesBytes = 16384;

void Warn(const std::string& problem) { eng::Warn(std::string(kFileName) + ": " + problem); }
void WarnAt(int line, const std::string& problem) {
    eng::Warn(std::string(kFileName) + " line " + std::to_string(line) + ": " + problem);
}

// A value as a warning quotes it: the start of a long one is enough to find it.
std::string Shown(const std::string& value) {
    constexpr size_t kMostShown = 80;
    return value.size() > kMostShown ? value.substr(0, kMostShown) + "..." : value;
}

// Takes off spaces and tabs only. For "  57 " first is 2 and the last kept position 3, so 3 - 2 +
// 1 = 2 characters remain. All-blank text returns early, since first would be no usable position.
std::string Trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Commas inside double quotes belong to the value.
std::vector<std::string> SplitValues(const std::string& line) {
    // Starts with one empty value, so an empty line gives one empty value rather than none, and
    // back() always has something to add to.
    std::vector<std::string> values(1);
    bool quoted = false;
    for (char c : line) {
        // The quote itself is kept, as Unquoted takes it off later. A quote left open makes the
        // rest of the line a single value, commas included.
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            values.emplace_back();
        } else {
            values.back() += c;
        }
    }
    // Done after splitting, so "57 , 42" reads as two plain numbers, while blanks inside a quoted
    // folder are shielded by its quotes.
    for (std::string& v : values) v = Trimmed(v);
    return values;
}

bool ReadBooleanText(const std::string& text, double* value) {
    std::string upper;
    // The detour through unsigned char is needed because toupper is undefined for a negative char,
    // which a byte above 127 can be.
    for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "#TRUE#") return *value = 1, true;
    if (upper == "#FALSE#") return *value = 0, true;
    return ParseDecimal(text, value);
}

// The length check keeps a lone quote from counting as both the opening and the closing one. It
// comes back unchanged, and ReadFolder then turns it down.
std::string Unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// On failure savedMusicFolder is left alone and so keeps the default ReadPreferences gave it. On
// success the name is stored as the file has it; the resolved path serves only for the check.
void ReadFolder(int line, const std::string& text) {
    std::string folder = Unquoted(text);
    // With an error code passed, a failing file system query makes is_directory return false
    // instead of throwing.
    std::error_code error;
    // A NUL would cut the name short for the file system (and a quote could
    // not be written back), so such a name names no folder.
    if (folder.empty() || folder.find_first_of(std::string("\"\0", 2)) != std::string::npos ||
        !fs::is_directory(eng::ResolvePath(folder), error)) {
        WarnAt(line, "the music folder \"" + Shown(folder) + "\" does not exist; using " + DefaultMusicFolder());
        return;
    }
    G().savedMusicFolder = folder;
}

// Each setting stands alone: a missing or bad value warns and keeps its default, and the loop goes
// on to the next. Values are matched by position, so one left out altogether moves the later ones
// forward.
void ReadLine(int line, const std::string& text, const std::vector<Setting>& settings) {
    std::vector<std::string> values = SplitValues(text);
    for (size_t i = 0; i < settings.size(); ++i) {
        const Setting& s = settings[i];
        if (i >= values.size()) {
            WarnAt(line, s.what + std::string(" is missing; using ") + s.text());
            continue;
        }
        if (s.kind == Setting::Kind::kFolder) {
            ReadFolder(line, values[i]);
            continue;
        }
        double value = 0;
        bool read = s.kind == Setting::Kind::kBoolean ? ReadBooleanText(values[i], &value)
                                                      : ParseDecimal(values[i], &value);
        // The order matters: fits is asked only about a value that was really read.
        if (!read || !s.fits(value)) {
            WarnAt(line, s.what + std::string(" \"") + Shown(values[i]) + "\" is not " + s.expected + "; using " +
                             s.text());
            continue;
        }
        s.store(value);
    }
    // With five values on the sound line, the first three are used and the warning counts 5 - 3 =
    // 2 after the music folder.
    if (values.size() > settings.size())
        WarnAt(line, "ignored " + std::to_string(values.size() - settings.size()) + " value(s) after " +
                         settings.back().what);
}

// Splits at LF and drops a CR before it, so both kinds of line ending read alike. Blank lines at
// the end are dropped, lest they count as extra lines; one in the middle stays, because a line's
// position decides which settings it holds.
std::vector<std::string> FileLines(const std::string& content) {
    std::vector<std::string> lines;
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && Trimmed(lines.back()).empty()) lines.pop_back();
    return lines;
}

// A quote would end the quoted value early and a line break would split its line, so neither could
// be read back.
bool CanBeWritten(const std::string& folder) { return folder.find_first_of("\"\r\n") == std::string::npos; }

}  // namespace

std::string PreferencesPath() { return UserFilePath(kFileName); }

// Joined without a separator, so dataPath must end in one.
std::string DefaultPreferencesPath() { return G().dataPath + kFileName; }

std::string DefaultMusicFolder() { return G().dataPath + "Music"; }

// Keep these within the ranges FileLayout checks: WritePreferences writes them unchecked, and the
// next read would refuse one outside. The music folder is built from dataPath, which must be set
// first.
void SetDefaultPreferences() {
    auto& g = G();
    g.effectsVolume = -1200;
    g.musicVolume = -2000;
    g.savedMusicFolder = DefaultMusicFolder();
    g.mouseSensitivity = 0.003f;
    g.mouseInvert = 1;
    g.keyJump = 57;        // space
    g.keySpeed = 42;       // left shift
    g.keyLeft = 203;       // left arrow
    g.keyRight = 205;      // right arrow
    g.keyCrail = 44;       // z
    g.keyIndy = 45;        // x
    g.keyMethod = 46;      // c
    g.keyIguana = 47;      // v
    g.keyNuclear = 48;     // b
    g.keyTail = 49;        // n
    g.keyScreenshot = 88;  // F12
    g.keySong = 25;        // p
    g.bloodEffects = true;
    g.drawDistance = 3000;
    g.fallingSnow = true;
    g.showFrameRate = false;
}

// Defaults go in first, so every later failure can simply warn and leave what is there. A bad
// setting costs only itself, an unreadable file costs them all.
void ReadPreferences() {
    auto& g = G();
    SetDefaultPreferences();
    // Needed before any line is read, as a warning about a missing folder value quotes this one.
    WrittenFolder() = g.savedMusicFolder;
    // A player's own file wins; until they have one, the data folder's default.
    std::string path = eng::ResolvePath(PreferencesPath());
    std::error_code error;
    // Only the absence of the player's file leads to the default one. If theirs exists but cannot
    // be read, the built-in defaults apply.
    if (!fs::exists(path, error)) path = eng::ResolvePath(DefaultPreferencesPath());
    std::vector<uint8_t> bytes;
    const eng::FileRead read = eng::ReadFileBytes(path, &bytes, kMostPreferencesBytes);
    if (read == eng::FileRead::kCannotOpen || read == eng::FileRead::kCannotRead) {
        Warn("missing or unreadable; using the default settings");
        return;
    }
    if (read != eng::FileRead::kRead) {
        Warn(eng::FileReadProblem(read, path, kMostPreferencesBytes) + "; using the default settings");
        return;
    }
    std::vector<std::string> lines = FileLines(std::string(bytes.begin(), bytes.end()));
    std::vector<std::vector<Setting>> layout = FileLayout();
    const char* const lineNames[] = {"sound", "controls", "graphics"};
    // Counts over the layout, not the file's lines, so a short file gets a warning for each absent
    // line and an empty file gets three.
    for (size_t i = 0; i < layout.size(); ++i) {
        int line = static_cast<int>(i) + 1;
        if (i >= lines.size()) {
            Warn("line " + std::to_string(line) + " (" + lineNames[i] + ") is missing; using the default " +
                 lineNames[i] + " settings");
            continue;
        }
        ReadLine(line, lines[i], layout[i]);
    }
    if (lines.size() > layout.size()) Warn("ignored the lines after line 3");
    // Remembers the folder now in force, for WritePreferences to fall back on.
    WrittenFolder() = g.savedMusicFolder;
}

// Tries the listing's folder, then the saved one, then the default. WrittenFolder must be settled
// before the content is built, because the folder's text function reads it.
void WritePreferences() {
    // A replay being watched carries its own settings: the player's stay as they are.
    if (ReplayPlaying()) return;
    std::string folder = Listings().musicFiles.Path();
    if (folder.empty()) folder = G().savedMusicFolder;
    if (folder.empty()) folder = DefaultMusicFolder();
    if (CanBeWritten(folder)) {
        WrittenFolder() = folder;
    } else {
        // Empty only when nothing has been read or written before.
        if (WrittenFolder().empty()) WrittenFolder() = DefaultMusicFolder();
        Warn("the music folder \"" + folder + "\" cannot be saved (it holds a double quote or a line break); keeping " +
             WrittenFolder());
    }
    std::string content;
    for (const std::vector<Setting>& line : FileLayout()) {
        for (size_t i = 0; i < line.size(); ++i) content += (i ? "," : "") + line[i].text();
        content += "\r\n";
    }
    std::string problem;
    // The whole content is built before the file is touched. A failure only warns; the settings in
    // memory stay as they are.
    if (!ReplaceFile(eng::ResolvePath(WritableUserFilePath(kFileName)), content, &problem)) Warn(problem);
}
