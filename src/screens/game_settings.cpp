/*
 * Turns a table of settings into the text of a file and back, while the live values stay in the
 * game-state record. Each row ties a name in the file to a field of that record and its allowed
 * values, so reading, writing and naming a value need no code of their own for a setting. A read
 * first puts every field at its standard value and then lays the valid lines of the file over
 * them. Lines with unknown names go into a list shared with the writer, so a write made before the
 * read would leave them out.
 */
#include "screens/game_settings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/context.h"
#include "state/replace_file.h"
#include "race/race.h"
#include "state/user_files.h"
#include "screens/window_settings.h"
#include "rider/rider.h"

namespace fs = std::filesystem;

namespace {

const char* const kFileName = "settings.txt";
// A settings file is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t kLargestFile = 64 * 1024;
// A value echoed into a warning is cut to this many characters.
constexpr size_t kLongestEcho = 60;

// The file is read in binary, so Windows line ends leave a "\r" on each line, which has to go too.
// Blank text returns early because substr would throw on npos.
std::string Trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string Echo(const std::string& value) {
    if (value.size() <= kLongestEcho) return value;
    return value.substr(0, kLongestEcho) + "...";
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 are where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives the end of a warning, such as "easy, normal or hard" or "a whole number from 320 to
// 16384".
std::string Expected(const GameSetting& s) {
    if (s.choices.empty()) return "a whole number from " + std::to_string(s.lowest) + " to " + std::to_string(s.highest);
    std::string list;
    for (size_t i = 0; i < s.choices.size(); ++i) {
        // The separator goes before its item. The first item is tested first, so a list of one
        // choice gets no " or ".
        list += i == 0 ? "" : i + 1 == s.choices.size() ? " or " : ", ";
        list += s.choices[i];
    }
    return list;
}

// Writes *value only on success. Only the text is lower-cased, so choices in the table must be
// lower case to be found: "Hard" matches "hard" and gives 2 for the difficulty.
bool ReadValue(const GameSetting& s, const std::string& text, GameState::Integer* value) {
    if (!s.choices.empty()) {
        std::string wanted = Lower(text);
        for (size_t i = 0; i < s.choices.size(); ++i) {
            if (wanted == s.choices[i]) return *value = static_cast<GameState::Integer>(i), true;
        }
        return false;
    }
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that is no digit, so the end is compared as well:
    // "12px" is refused. Empty text, a leading "+" and a number too big for int are refused too.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // The range is tested on the int, before the cast, so the cast can't bring a number that is
    // too large back into range.
    if (number < s.lowest || number > s.highest) return false;
    *value = static_cast<GameState::Integer>(number);
    return true;
}

// The unknown lines of the file last read, written back on the next save.
std::vector<std::string>& KeptLines() {
    // Built on the first call and handed out by reference, so the reader and the writer share one
    // list.
    static std::vector<std::string> lines;
    return lines;
}

// The file's text, or nothing (with a warning) when there is no usable file.
bool ReadSettingsFile(const std::string& path, std::string* text) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (error || status.type() == fs::file_type::not_found) return false;  // a first start
    if (status.type() == fs::file_type::directory) {
        eng::Warn(std::string(kFileName) + ": is a folder, not a file; using the standard settings");
        return false;
    }
    // Tested before opening, since reading a pipe or a device could block or never end.
    if (status.type() != fs::file_type::regular) {
        eng::Warn(std::string(kFileName) + ": is not a regular file; using the standard settings");
        return false;
    }
    // When the size can't be found, file_size returns the largest uintmax_t, so this one test
    // turns that case away too.
    if (fs::file_size(path, error) > kLargestFile) {
        eng::Warn(std::string(kFileName) + ": is larger than 64 kB, so not a settings file; using the standard settings");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::Warn(std::string(kFileName) + ": cannot be read; using the standard settings");
        return false;
    }
    std::ostringstream content;
    // An empty file inserts nothing and sets failbit on content, but str() still gives "", so it
    // counts as a file without settings.
    content << in.rdbuf();
    *text = content.str();
    return true;
}

// A control's pad button, on the Pad controls screen.
GameSetting PadRow(const char* name, const char* label, GameState::Integer GameState::*field,
                   GameState::Integer standard) {
    // The standard value is an index into the button choices. The members not listed keep their
    // defaults, so the row is on screen and has no apply function.
    GameSetting s{name, label, field, standard, PadButtonChoices()};
    s.page = SettingsPage::kPad;
    return s;
}

}  // namespace

// Built once and never changed, so pointers to its rows stay valid. The settings screen also saves
// old values by row index, which rests on this fixed order.
const std::vector<GameSetting>& GameSettings() {
    // One row a setting: {name, label, &GameState::field, standard, {choices}}.
    using GS = GameState;
    static const std::vector<GameSetting> table{
        {"difficulty", "Difficulty", &GS::difficulty, 1, {"easy", "normal", "hard"}},
        {"ghost", "Ghost of the best run", &GS::ghost, 1, {"off", "on"}},
        {"fullscreen", "Full screen", &GS::fullScreen, 1, {"off", "on"}, 0, 0, true, ApplyFullScreen},
        {"window-width", "Window width", &GS::windowWidth, 1024, {}, 320, 16384, false},
        {"window-height", "Window height", &GS::windowHeight, 768, {}, 240, 16384, false},
        {"wide-picture", "Wide picture", &GS::widePicture, 0, {"off", "on"}, 0, 0, true, ApplyWidePicture},
        {"png-screenshots", "PNG screenshots", &GS::pngScreenshots, 0, {"off", "on"}},
        // The pad's buttons, by the choices of PadButtonChoices: 1 a, 2 b,
        // 3 x, 4 y, 5 back, 6 ls, 8 lb, 9 rb, 10 up, 11 down, 12 lt, 13 rt.
        PadRow("pad-jump", "Jump", &GS::padJump, 1),
        PadRow("pad-speed", "Speed", &GS::padSpeed, 9),
        PadRow("pad-crail", "Crail", &GS::padCrail, 3),
        PadRow("pad-indy", "IndyNose", &GS::padIndy, 4),
        PadRow("pad-method", "Method", &GS::padMethod, 2),
        PadRow("pad-iguana", "Iguana", &GS::padIguana, 8),
        PadRow("pad-nuclear", "Nuclear", &GS::padNuclear, 10),
        PadRow("pad-tail", "Tailgrab", &GS::padTail, 11),
        PadRow("pad-screenshot", "Screenshot", &GS::padScreenshot, 5),
        PadRow("pad-song", "Next song", &GS::padSong, 6),
        PadRow("pad-fire", "Fire", &GS::padFire, 13),
        PadRow("pad-weapon", "Change weapon", &GS::padWeapon, 12),
        {"how-to-play-shown", "How to play shown", &GameState::howToPlayShown, 0, {"no", "yes"}, 0, 0, false},
    };
    return table;
}

std::string GameSettingsPath() { return UserFilePath(kFileName); }

// An index outside the choices, which a script could set, is named as the first choice: difficulty
// 7 reads "easy". A whole number is given as it stands, without a range test.
std::string GameSettingValueText(const GameSetting& s) {
    GameState::Integer value = G().*s.field;
    if (s.choices.empty()) return std::to_string(value);
    if (value < 0 || static_cast<size_t>(value) >= s.choices.size()) return s.choices[0];
    return s.choices[static_cast<size_t>(value)];
}

void SetStandardGameSettings() {
    // Sets the fields alone; no row's apply function is called here.
    for (const GameSetting& s : GameSettings()) G().*s.field = s.standard;
}

// Changes only the fields that a valid line names, so the caller sets standard values first. Where
// a name comes twice, the later valid line wins.
std::vector<std::string> ReadGameSettingsText(const std::vector<GameSetting>& table, const std::string& text,
                                              const std::string& fileName) {
    std::vector<std::string> kept;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Takes the line number by reference, so a warning names the line being read. Blank lines and
    // comments are counted too.
    auto warn = [&](const std::string& problem) {
        eng::Warn(fileName + " line " + std::to_string(number) + ": " + problem);
    };
    while (std::getline(in, line)) {
        ++number;
        std::string content = Trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        size_t equals = content.find('=');
        if (equals == std::string::npos) {
            warn("\"" + Echo(content) + "\" is not \"name = value\"; ignored");
            continue;
        }
        std::string name = Lower(Trimmed(content.substr(0, equals)));
        // The split is at the first "=", so "a = b = c" has the value "b = c".
        std::string valueText = Trimmed(content.substr(equals + 1));
        const GameSetting* setting = nullptr;
        for (const GameSetting& s : table) {
            if (name == s.name) setting = &s;
        }
        if (!setting) {
            // Keeps the trimmed line in its own spelling, not the lower-cased name.
            kept.push_back(content);
            continue;
        }
        GameState::Integer value = 0;
        if (!ReadValue(*setting, valueText, &value)) {
            // The value named is the one in the record now: after "difficulty = hard", a later
            // "difficulty = x" warns and stays at hard.
            warn(std::string(setting->name) + " \"" + Echo(valueText) + "\" is not " + Expected(*setting) +
                 "; using " + GameSettingValueText(*setting));
            continue;
        }
        G().*setting->field = value;
    }
    return kept;
}

// The heading starts with "#", so the reader skips it and it doesn't pile up from save to save.
std::string GameSettingsText(const std::vector<GameSetting>& table, const std::vector<std::string>& keptLines) {
    std::string text = "# Frostrike's own settings; preferences.txt holds the others.\n";
    for (const GameSetting& s : table) text += std::string(s.name) + " = " + GameSettingValueText(s) + "\n";
    for (const std::string& line : keptLines) text += line + "\n";
    return text;
}

void ReadGameSettings() {
    SetStandardGameSettings();
    // Cleared before the file is tried, so that lines from an earlier read aren't written back
    // when there is no usable file now.
    KeptLines().clear();
    std::string text;
    if (!ReadSettingsFile(eng::ResolvePath(GameSettingsPath()), &text)) return;
    KeptLines() = ReadGameSettingsText(GameSettings(), text, kFileName);
}

void WriteGameSettings() {
    if (ReplayPlaying()) return;  // the player's settings stay as they are
    std::string problem;
    std::string path = eng::ResolvePath(WritableUserFilePath(kFileName));
    if (!ReplaceFile(path, GameSettingsText(GameSettings(), KeptLines()), &problem))
        eng::Warn(std::string(kFileName) + ": " + problem);
}
