/*
 * A text script drives the game's input, clock and state, and prints what happened as JSON lines.
 * LoadScript reads and checks the whole text and applies the clock and seed at once;
 * StartFrameHook then registers OnFrameShown, which is called as frames are shown. Each call runs
 * commands up to the next "frames" command, which makes the script wait. One static Script holds
 * the commands and the position in them, so there is one running script at a time. When it ends, a
 * headless game quits and any other goes back to its real input devices.
 */
#include "frame/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/context.h"
#include "engine/file_bytes.h"
#include "state/game_state.h"
#include "state/json_text.h"
#include "frame/frame.h"
#include "state/program_options.h"
#include "state/state_fields.h"

namespace {

// The index is empty for a plain field and set for an element written name(index).
struct FieldName {
    std::string name;
    std::optional<int> index;
};

// The meaning of the numbers depends on the verb: for pad-axis, number is the axis's place in
// kPadAxes and number2 its value, while for mouse and cursor they are the two coordinates. Whole
// numbers are kept as doubles too, which is why ParseCommand limits their size.
struct Command {
    int line = 0;
    std::string text;                // the line as written, for messages
    std::string verb;
    std::vector<std::string> words;  // the arguments as written
    std::vector<FieldName> fields;   // set / dump
    double number = 0;
    double number2 = 0;
    bool down = false;
};

// The two command pointers point into the commands vector, so it must not grow or shrink once the
// script is running.
struct Script {
    std::string name;
    std::vector<Command> commands;
    size_t next = 0;         // the next command to run
    // What a failure names: the last command that set something up, and the
    // frames command the game is in.
    const Command* lastSetUp = nullptr;
    const Command* frames = nullptr;
    int64_t framesToWait = 0;
    bool started = false;    // the first frame has been shown
    bool finished = false;
};

Script& TheScript() {
    static Script script;
    return script;
}

// The script's game pad: what its last pad commands left held.
eng::PadReading& ScriptedPad() {
    // Kept between commands because each pad command changes one button or axis, and the complete
    // reading is sent again every time.
    static eng::PadReading pad;
    return pad;
}

// The pad's buttons in the order of PadInput.
constexpr const char* kPadButtons[] = {"a",  "b",  "x",  "y",  "back", "guide", "start", "ls",
                                       "rs", "lb", "rb", "up", "down", "left",  "right"};
// The order must match the array of axis pointers in Run: "righty" is index 3 here and the fourth
// pointer there.
constexpr const char* kPadAxes[] = {"leftx", "lefty", "rightx", "righty", "lt", "rt"};

// Gives the place of the word in the list, or -1 when it is not there; the array's length is taken
// from its type.
template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& word) {
    for (size_t i = 0; i < N; ++i)
        if (word == names[i]) return static_cast<int>(i);
    return -1;
}

[[noreturn]] void ScriptError(const std::string& name, int line, const std::string& what) {
    eng::Fatal("script " + name + " line " + std::to_string(line) + ": " + what);
}

// Splits a line into words; a double-quoted word keeps its spaces and its
// quotes, and "#" outside quotes starts a comment.
bool SplitWords(const std::string& line, std::vector<std::string>* words, std::string* error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else {
            std::string word;
            bool quoted = false;
            while (i < line.size()) {
                char d = line[i];
                if (!quoted && (d == ' ' || d == '\t' || d == '\r')) break;
                if (!quoted && d == '#' ) break;
                // A quote may open or close in the middle of a word, and the quote characters stay
                // in it, so "a b" arrives as one word of five characters.
                if (d == '"') quoted = !quoted;
                // Inside quotes a backslash takes the next character along with it, so an escaped
                // quote does not end the string. Both characters are kept as written.
                if (quoted && d == '\\' && i + 1 < line.size()) {
                    word += d;
                    ++i;
                    d = line[i];
                }
                word += d;
                ++i;
            }
            // The line ended while a quote was still open; a string cannot continue on the next
            // line.
            if (quoted) {
                *error = "unterminated string";
                return false;
            }
            words->push_back(word);
        }
    }
    return true;
}

bool ParseNumber(const std::string& text, double* out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (*begin == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), *out);
    // The whole text must be used up: "12x" stops at the x and is refused. The words inf and nan
    // do parse, so callers that need a finite number test for it themselves.
    return ec == std::errc() && end == text.data() + text.size();
}

// A whole number from -most - 1 to most: the commands keep them in 32-bit
// integers (seeds in 64), and a larger value would not convert.
bool ParseWhole(const std::string& text, double* out, double most = 2147483647.0) {
    double value = 0;
    // NaN fails the comparison with its own truncation and infinity fails the range test. With the
    // default limit, -2147483648 is accepted and 2147483648 is not. The result is written only on
    // success.
    if (!ParseNumber(text, &value) || value != std::trunc(value) || value > most || value < -most - 1) return false;
    *out = value;
    return true;
}

bool ParseFieldName(const std::string& text, FieldName* field, std::string* error) {
    size_t open = text.find('(');
    if (open == std::string::npos) {
        field->name = text;
        field->index.reset();
    } else {
        double index = 0;
        // For "ab(12)" the bracket is at 2 and the length is 6, so two characters from position 3
        // give 12. Testing the last character first keeps the length from going below zero for a
        // text such as "ab(", and "ab()" fails because an empty text is no number.
        if (text.back() != ')' || !ParseWhole(text.substr(open + 1, text.size() - open - 2), &index)) {
            *error = "bad field \"" + text + "\" (an element is written name(index))";
            return false;
        }
        field->name = text.substr(0, open);
        field->index = static_cast<int>(index);
    }
    std::string json;
    // A trial dump whose JSON is thrown away: a field that DumpField refuses is reported while the
    // script is being read, not many frames into the run.
    if (!DumpField(G(), field->name, field->index, &json, error)) return false;
    return true;
}

// Returns an empty string when the command is good and the complaint otherwise. The words must not
// be empty, since the first one is taken as the verb.
std::string ParseCommand(const std::vector<std::string>& words, Command* command) {
    const std::string& verb = words[0];
    command->verb = verb;
    command->words.assign(words.begin() + 1, words.end());
    auto count = [&](size_t n) { return command->words.size() == n; };
    const auto& w = command->words;
    std::string error;
    if (verb == "clock" || verb == "frame-ms") {
        // The count is tested first, so w[0] is not touched when the argument is absent. The
        // finite test is needed because ParseNumber lets inf and nan through.
        if (!count(1) || !ParseNumber(w[0], &command->number) || !std::isfinite(command->number) ||
            command->number < 0) {
            return verb + " needs one number, not negative";
        }
    } else if (verb == "seed") {
        // The limit is 2 to the power 53 less 1; up to there a double holds each whole number
        // exactly, so the seed reaches its 64-bit integer unchanged.
        if (!count(1) || !ParseWhole(w[0], &command->number, 9007199254740991.0) || command->number < 0) {
            return "seed needs one whole number";
        }
    } else if (verb == "key") {
        if (!count(2) || !ParseWhole(w[0], &command->number) || command->number < 1 || command->number > 255 ||
            (w[1] != "down" && w[1] != "up")) {
            return "key needs a key code 1..255 and down or up";
        }
        command->down = w[1] == "down";
    } else if (verb == "mouse") {
        if (!count(2) || !ParseWhole(w[0], &command->number) || !ParseWhole(w[1], &command->number2)) {
            return "mouse needs two whole numbers DX DY";
        }
    } else if (verb == "button") {
        if (!count(2) || (w[0] != "1" && w[0] != "2") || (w[1] != "down" && w[1] != "up")) {
            return "button needs 1 or 2 and down or up";
        }
        command->number = w[0] == "1" ? 1 : 2;
        command->down = w[1] == "down";
    } else if (verb == "wheel") {
        if (!count(1) || !ParseWhole(w[0], &command->number)) return "wheel needs one whole number";
    } else if (verb == "cursor") {
        if (!count(2) || !ParseNumber(w[0], &command->number) || !ParseNumber(w[1], &command->number2) ||
            !std::isfinite(command->number) || !std::isfinite(command->number2)) {
            return "cursor needs two numbers X Y";
        }
    } else if (verb == "pad") {
        if (!count(2) || IndexOf(kPadButtons, w[0]) < 0 || (w[1] != "down" && w[1] != "up")) {
            return "pad needs a button (a b x y back guide start ls rs lb rb up down left right) and down or up";
        }
        // Stored as an index, which Run uses directly on the pad's button array.
        command->number = IndexOf(kPadButtons, w[0]);
        command->down = w[1] == "down";
    } else if (verb == "pad-axis") {
        if (!count(2) || IndexOf(kPadAxes, w[0]) < 0 || !ParseWhole(w[1], &command->number2) ||
            command->number2 < -32768 || command->number2 > 32767) {
            return "pad-axis needs an axis (leftx lefty rightx righty lt rt) and a whole number -32768..32767";
        }
        command->number = IndexOf(kPadAxes, w[0]);
    } else if (verb == "frames") {
        if (!count(1) || !ParseWhole(w[0], &command->number) || command->number < 1) {
            return "frames needs a whole number of at least 1";
        }
    } else if (verb == "set") {
        if (!count(2)) return "set needs a field and a value";
        FieldName field;
        if (!ParseFieldName(w[0], &field, &error)) return error;
        // Only the field is checked here. The value stays in words[1] as written and is first
        // interpreted by SetField when the command runs.
        command->fields.push_back(field);
    } else if (verb == "dump") {
        if (w.empty()) return "dump needs at least one field";
        for (const auto& word : w) {
            FieldName field;
            if (!ParseFieldName(word, &field, &error)) return error;
            command->fields.push_back(field);
        }
    } else if (verb == "draws" || verb == "sounds" || verb == "quit") {
        if (!count(0)) return verb + " takes no arguments";
    } else {
        return "unknown command \"" + verb + "\"";
    }
    return "";
}

std::string ParseInto(const std::string& text, const std::string& name, Script* script) {
    script->name = name;
    script->commands.clear();
    // Both pointed into the list that has just been cleared.
    script->lastSetUp = script->frames = nullptr;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    bool framesSeen = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::vector<std::string> words;
        std::string error;
        if (!SplitWords(line, &words, &error)) {
            return "script " + name + " line " + std::to_string(lineNumber) + ": " + error;
        }
        // Blank lines and lines holding only a comment give no command, but they have been
        // counted, so messages name the line as an editor shows it.
        if (words.empty()) continue;
        Command command;
        command.line = lineNumber;
        // A long line is cut to 80 characters plus three dots, so that messages stay readable.
        command.text = line.size() > 80 ? line.substr(0, 80) + "..." : line;
        // std::getline leaves the carriage return of a Windows line ending in place.
        if (!command.text.empty() && command.text.back() == '\r') command.text.pop_back();
        error = ParseCommand(words, &command);
        // LoadScript applies clock and seed before the game starts, wherever they stand in the
        // text. A seed after a "frames" command would therefore take effect earlier than it reads,
        // and is refused.
        if (error.empty() && (command.verb == "clock" || command.verb == "seed") && framesSeen) {
            error = command.verb + " is allowed only before the first frame";
        }
        if (!error.empty()) return "script " + name + " line " + std::to_string(lineNumber) + ": " + error;
        if (command.verb == "frames") framesSeen = true;
        script->commands.push_back(command);
    }
    return "";
}

void PrintLine(const std::string& json) {
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed line by line, so a program reading the output gets each result at once, and lines
    // already printed survive an abrupt end.
    std::fflush(stdout);
}

// Only the first n colours are written: four for a texture's corners, two for a line's ends, one
// for a circle or a text.
std::string ColorsJson(const std::array<int32_t, 4>& colors, int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(colors[static_cast<size_t>(i)]);
    return out + "]";
}

std::string DrawsJson() {
    const eng::FrameRecord& frame = eng::LastFrame();
    std::string out = "{\"frame\":" + std::to_string(eng::FrameNumber()) + ",\"draws\":[";
    bool first = true;
    for (const eng::Draw2D& d : frame.draws) {
        out += first ? "" : ",";
        first = false;
        switch (d.kind) {
            case eng::Draw2D::Kind::kTexture:
                out += "{\"tex\":" + JsonString(d.texture) + ",\"x1\":" + JsonNumber(d.x1) +
                       ",\"y1\":" + JsonNumber(d.y1) + ",\"x2\":" + JsonNumber(d.x2) + ",\"y2\":" + JsonNumber(d.y2) +
                       ",\"colors\":" + ColorsJson(d.colors, 4) + ",\"uv\":[" + JsonNumber(d.uv[0]) + "," +
                       JsonNumber(d.uv[1]) + "," + JsonNumber(d.uv[2]) + "," + JsonNumber(d.uv[3]) + "]}";
                break;
            case eng::Draw2D::Kind::kLine:
                out += "{\"line\":[" + JsonNumber(d.x1) + "," + JsonNumber(d.y1) + "," + JsonNumber(d.x2) + "," +
                       JsonNumber(d.y2) + "],\"colors\":" + ColorsJson(d.colors, 2) + "}";
                break;
            case eng::Draw2D::Kind::kCircle:
                out += "{\"circle\":[" + JsonNumber(d.x1) + "," + JsonNumber(d.y1) + "," + JsonNumber(d.radius) +
                       "],\"segments\":" + std::to_string(d.segments) + ",\"colors\":" + ColorsJson(d.colors, 1) +
                       ",\"filled\":" + (d.filled ? "true" : "false") + "}";
                break;
            case eng::Draw2D::Kind::kText:
                // For a text, the texture member carries the font's name.
                out += "{\"text\":" + JsonString(d.text) + ",\"x\":" + JsonNumber(d.x1) + ",\"y\":" + JsonNumber(d.y1) +
                       ",\"font\":" + JsonString(d.texture) + ",\"colors\":" + ColorsJson(d.colors, 1) + "}";
                break;
        }
    }
    return out + "]}";
}

std::string SoundsJson() {
    std::string out = "{\"frame\":" + std::to_string(eng::FrameNumber()) + ",\"sounds\":[";
    bool first = true;
    for (const eng::SoundCall& call : eng::TakeSoundCalls()) {
        out += first ? "" : ",";
        first = false;
        out += "{\"object\":" + JsonString(call.object) + ",\"op\":" + JsonString(call.operation) + ",\"args\":[";
        for (size_t i = 0; i < call.args.size(); ++i) out += (i ? "," : "") + JsonNumber(call.args[i]);
        out += "]";
        if (!call.text.empty()) out += ",\"text\":" + JsonString(call.text);
        out += "}";
    }
    return out + "]}";
}

void Run(const Command& c, Script& script) {
    const std::string& verb = c.verb;
    if (verb == "frame-ms") {
        eng::SetScriptFrameMs(c.number);
    } else if (verb == "key") {
        eng::ScriptKey(static_cast<int>(c.number), c.down);
    } else if (verb == "mouse") {
        eng::ScriptMouseMove(static_cast<int32_t>(c.number), static_cast<int32_t>(c.number2));
    } else if (verb == "button") {
        eng::ScriptButton(static_cast<int>(c.number), c.down);
    } else if (verb == "wheel") {
        eng::ScriptWheel(static_cast<int32_t>(c.number));
    } else if (verb == "cursor") {
        eng::ScriptCursor(static_cast<float>(c.number), static_cast<float>(c.number2));
    } else if (verb == "pad" || verb == "pad-axis") {
        eng::PadReading& pad = ScriptedPad();
        // The first pad command of a script plugs the scripted pad in, and no command unplugs it.
        pad.connected = true;
        if (verb == "pad") {
            pad.buttons[static_cast<size_t>(c.number)] = c.down;
        } else {
            int* axes[] = {&pad.leftX, &pad.leftY, &pad.rightX, &pad.rightY, &pad.leftTrigger, &pad.rightTrigger};
            *axes[static_cast<size_t>(c.number)] = static_cast<int>(c.number2);
        }
        eng::ScriptPad(pad);
    } else if (verb == "frames") {
        script.framesToWait = static_cast<int64_t>(c.number);
    } else if (verb == "set") {
        std::string error;
        // The value may still be refused here, for example when it does not suit the field; that
        // ends the game with the script's name and line.
        if (!SetField(G(), c.fields[0].name, c.fields[0].index, c.words[1], &error)) {
            ScriptError(script.name, c.line, error);
        }
    } else if (verb == "dump") {
        std::string out = "{\"frame\":" + std::to_string(eng::FrameNumber());
        // Fields and words run in parallel for dump, so each value is printed under the name the
        // script used, index included.
        for (size_t i = 0; i < c.fields.size(); ++i) {
            std::string json, error;
            if (!DumpField(G(), c.fields[i].name, c.fields[i].index, &json, &error)) {
                ScriptError(script.name, c.line, error);
            }
            out += "," + JsonString(c.words[i]) + ":" + json;
        }
        PrintLine(out + "}");
    } else if (verb == "draws") {
        PrintLine(DrawsJson());
    } else if (verb == "sounds") {
        PrintLine(SoundsJson());
    } else if (verb == "quit") {
        QuitGame();
    }
    // clock and seed were applied before the first frame.
}

void HandBackToDevices() {
    eng::Config config = eng::GetConfig();
    // Only this one setting changes; the rest of the configuration is taken over as it stands.
    config.scripted = false;
    eng::Configure(config);
}

// One frame has been shown: the script runs up to its next "frames".
void AdvanceScript() {
    Script& script = TheScript();
    if (script.finished) return;
    // The right stick looks on through the frames it is held.
    if (script.started) eng::ScriptPadLook(eng::ScriptFrameMs() / 1000.0);
    // The first call comes after a frame that ran before any command, so no stick movement is
    // applied for it.
    script.started = true;
    // After "frames 3" the next two calls count down to 2 and 1 and return; the third reaches 0
    // and goes on. Exactly three frames are shown between the commands on either side.
    if (script.framesToWait > 0 && --script.framesToWait > 0) return;
    while (script.next < script.commands.size()) {
        // The position moves on and the command is noted before it runs, so a failure inside Run
        // already names this line.
        const Command& command = script.commands[script.next++];
        (command.verb == "frames" ? script.frames : script.lastSetUp) = &command;
        Run(command, script);
        if (command.verb == "frames") return;
    }
    // Set before the hand-over, so later calls do not enter the script again.
    script.finished = true;
    if (eng::GetConfig().backend == eng::BackendKind::kHeadless) QuitGame();
    HandBackToDevices();
}

void OnFrameShown() {
    // Asked before the script gets its turn, so closing the window also works during a long wait.
    if (G().engine.QuitRequested()) QuitGame();
    if (eng::GetConfig().scripted || !TheScript().finished) AdvanceScript();
}

}  // namespace

std::string ParseScriptText(const std::string& text, const std::string& name) {
    // A throwaway script: the text is checked without disturbing the one that is running. An empty
    // result means it parsed; nothing is run and no clock or seed is applied.
    Script script;
    return ParseInto(text, name, &script);
}

void LoadScript(const std::string& file) {
    // Long soaks are a few megabytes of commands at most.
    constexpr size_t kMostScriptBytes = size_t{64} << 20;
    std::vector<uint8_t> bytes;
    const eng::FileRead read = eng::ReadFileBytes(file, &bytes, kMostScriptBytes);
    if (read != eng::FileRead::kRead) eng::Fatal("script " + file + ": " + eng::FileReadProblem(read, file, kMostScriptBytes));
    Script& script = TheScript();
    std::string error = ParseInto(std::string(bytes.begin(), bytes.end()), file, &script);
    if (!error.empty()) eng::Fatal(error);
    // Needs to happen before the program starts. If there are several seed lines, the last one
    // stands.
    for (const Command& command : script.commands) {
        if (command.verb == "clock") eng::SetScriptClock(command.number);
        if (command.verb == "seed") ProgramOptions().seed = static_cast<uint64_t>(command.number);
    }
}

void StartFrameHook() {
    // With no script to run it counts as finished from the start, so OnFrameShown only looks for a
    // quit request.
    if (ProgramOptions().scriptFile.empty()) TheScript().finished = true;
    // A failure while a script drives the game (a value set out of its
    // range, a frame too long for the game's numbers) names the line that
    // ran last, wherever it then shows.
    eng::SetFatalContext([] {
        const Script& script = TheScript();
        auto line = [&](const Command* c) { return "line " + std::to_string(c->line) + ": " + c->text; };
        std::string said;
        if (script.lastSetUp != nullptr) said = "after script " + script.name + " " + line(script.lastSetUp);
        if (script.frames != nullptr && (script.lastSetUp == nullptr || script.frames->line > script.lastSetUp->line))
            said += (said.empty() ? "in script " + script.name + " " : ", during ") + line(script.frames);
        return said;
    });
    eng::SetFrameHook(OnFrameShown);
}
