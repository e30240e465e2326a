/*
 * Splits a level file into values, separated by commas or line ends, and converts them on request.
 * The constructor loads the whole file into memory; the Read methods then take one value after
 * another through NextValue, and a value that does not fit goes to Fail, which adds its line. A
 * shared slot holds the reader between calls, so that header and sections can be read by separate
 * functions: OpenLevelFile fills it, CurrentLevelFile carries on where the last read stopped, and
 * CloseLevelFile empties it.
 */
#include "world/level_reader.h"

#include <cmath>

#include "engine/context.h"
#include "engine/file_bytes.h"
#include "state/game_state.h"
#include "world/decimal_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

std::string Quoted(const std::string& text) {
    if (text.empty()) return "nothing";
    std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    return "\"" + shown + "\"";
}

// Every table of a level at its limit takes well under a megabyte of text.
constexpr size_t kMostLevelBytes = size_t{4} << 20;

std::unique_ptr<LevelReader>& OpenFileSlot() {
    static std::unique_ptr<LevelReader> open;
    return open;
}

}  // namespace

LevelReader::LevelReader(const std::string& gamePath, std::string shownName, OnFailure onFailure)
    : shownName_(std::move(shownName)), onFailure_(onFailure) {
    const std::string path = eng::ResolvePath(gamePath);
    std::vector<uint8_t> bytes;
    const eng::FileRead read = eng::ReadFileBytes(path, &bytes, kMostLevelBytes);
    if (read == eng::FileRead::kCannotOpen) Stop(shownName_ + ": missing (or cannot be read)");
    if (read != eng::FileRead::kRead) Stop(shownName_ + ": " + eng::FileReadProblem(read, path, kMostLevelBytes));
    content_.assign(bytes.begin(), bytes.end());
    // Gives Fail a line to name even when the file is empty and no value was ever found.
    valueLine_ = 1;
}

// Neither way returns, and callers rely on that: after Fail they carry on as if the value were
// good.
void LevelReader::Stop(const std::string& message) const {
    if (onFailure_ == OnFailure::kThrow) throw LevelReadError(message);
    eng::Fatal(message);
}

void LevelReader::Fail(const std::string& problem) const {
    Stop(shownName_ + " line " + std::to_string(valueLine_) + ": " + problem);
}

bool LevelReader::AtLineEnd() const { return pos_ >= content_.size() || IsLineBreak(content_[pos_]); }

// Blanks and line ends before a value; CR LF, LF and a lone CR each end one line.
void LevelReader::SkipBlanks() {
    while (pos_ < content_.size()) {
        char c = content_[pos_];
        if (IsBlank(c)) {
            ++pos_;
        } else if (c == '\r') {
            ++pos_;
            if (pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
            ++line_;
        } else if (c == '\n') {
            ++pos_;
            ++line_;
        } else {
            break;
        }
    }
}

bool LevelReader::NextValue(Value* value) {
    SkipBlanks();
    // At the end of the file, messages point at the last line that holds anything.
    if (pos_ >= content_.size()) return false;
    valueLine_ = line_;
    value->text.clear();
    value->quoted = false;
    if (content_[pos_] == '"') {
        value->quoted = true;
        ++pos_;
        // Commas inside the quotes belong to the text: "a, b",5 gives a, b and then 5. There is no
        // escape, so the next quote always closes it.
        size_t close = pos_;
        while (close < content_.size() && content_[close] != '"' && !IsLineBreak(content_[close])) ++close;
        if (close >= content_.size() || content_[close] != '"') Fail("the quoted text is not closed on its line");
        value->text = content_.substr(pos_, close - pos_);
        pos_ = close + 1;
        while (pos_ < content_.size() && IsBlank(content_[pos_])) ++pos_;
        if (!AtLineEnd() && content_[pos_] != ',')
            Fail("expected a comma or the line's end after the quoted text " + Quoted(value->text));
    } else {
        size_t end = pos_;
        while (end < content_.size() && content_[end] != ',' && !IsLineBreak(content_[end])) ++end;
        // Blanks before the separator are dropped but inner ones stay, so a tag such as < END >
        // comes through whole. Two commas in a row give an empty value.
        size_t trimmed = end;
        while (trimmed > pos_ && IsBlank(content_[trimmed - 1])) --trimmed;
        value->text = content_.substr(pos_, trimmed - pos_);
        pos_ = end;
    }
    // Takes one comma at most. After a comma at the end of a line, the next call skips the line
    // break as blank space, so no empty value appears between the lines.
    if (pos_ < content_.size() && content_[pos_] == ',') ++pos_;
    return true;
}

LevelReader::Value LevelReader::RequireValue(const std::string& what) {
    Value value;
    if (!NextValue(&value)) Fail("ends before < END > (expected " + what + ")");
    return value;
}

std::string LevelReader::ReadText(const std::string& what) { return RequireValue(what).text; }

bool LevelReader::TryReadText(std::string* text) {
    Value value;
    if (!NextValue(&value)) return false;
    *text = value.text;
    return true;
}

float LevelReader::ReadSingle(const std::string& what) {
    Value value = RequireValue(what);
    double number = 0;
    // Quoted digits count as text and are refused. The limit lies just below the largest float,
    // about 3.4028e38, so the cast cannot overflow.
    if (value.quoted || !ParseDecimal(value.text, &number) || std::fabs(number) > 3.4e38)
        Fail("expected a number for " + what + ", found " + Quoted(value.text));
    return static_cast<float>(number);
}

int16_t LevelReader::ReadInteger(const std::string& what) {
    Value value = RequireValue(what);
    double number = 0;
    if (value.quoted || !ParseDecimal(value.text, &number))
        Fail("expected a whole number for " + what + ", found " + Quoted(value.text));
    // 2.5 becomes 2 and 3.5 becomes 4. The range is checked after rounding: 32767.4 passes as
    // 32767, while 32767.5 becomes 32768 and fails.
    double whole = std::nearbyint(number);  // to nearest, halves to even
    if (whole < -32768 || whole > 32767)
        Fail("expected a whole number from -32768 to 32767 for " + what + ", found " + Quoted(value.text));
    return static_cast<int16_t>(whole);
}

bool LevelReader::ReadBoolean(const std::string& what) {
    Value value = RequireValue(what);
    // The two words have to match exactly, capitals included. Failing that, a number other than 0
    // counts as true, so -1 and 0.5 both do.
    if (!value.quoted) {
        if (value.text == "#TRUE#") return true;
        if (value.text == "#FALSE#") return false;
        double number = 0;
        if (ParseDecimal(value.text, &number)) return number != 0;
    }
    Fail("expected #TRUE#, #FALSE# or a number for " + what + ", found " + Quoted(value.text));
}

int LevelReader::ReadCount(const std::string& tag, int most) {
    Value value = RequireValue("the number of records of " + tag);
    double number = 0;
    // Nothing is rounded here, unlike in ReadInteger: "3.0" passes and "3.5" fails. A wrong count
    // would make the reader take tags for values or values for tags.
    if (value.quoted || !ParseDecimal(value.text, &number) || number != std::floor(number) || number < 0)
        Fail("expected the number of records of " + tag + ", found " + Quoted(value.text));
    // Compared while still a double, so a huge number is refused before the cast to int could
    // overflow.
    if (number > most)
        Fail(tag + " has " + value.text + " records, at most " + std::to_string(most));
    return static_cast<int>(number);
}

LevelReader& OpenLevelFile(const std::string& gamePath, const std::string& shownName) {
    // The new reader is complete before it replaces the old one. References to the earlier reader
    // are invalid from then on.
    OpenFileSlot() = std::make_unique<LevelReader>(gamePath, shownName);
    return *OpenFileSlot();
}

LevelReader& CurrentLevelFile() {
    if (!OpenFileSlot()) eng::Fatal("no level file is open to build a level from");
    return *OpenFileSlot();
}

// Destroys the reader, so references from OpenLevelFile or CurrentLevelFile must not be used
// afterwards.
void CloseLevelFile() { OpenFileSlot().reset(); }

std::string ShownDataName(const std::string& gamePath) {
    const std::string& data = G().dataPath;
    // A file elsewhere (a player's own level) is shown as its path.
    if (data.empty() || gamePath.compare(0, data.size(), data) != 0) return gamePath;
    // With the data folder "/data/", the path "/data/Levels/x.lvl" is shown as "Levels\x.lvl".
    std::string shown = gamePath.substr(data.size());
    for (char& c : shown)
        if (c == '/') c = '\\';
    return shown;
}
