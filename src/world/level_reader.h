// Reads a level file value by value: values are separated by commas or line
// ends, leading blanks are skipped, text may be plain or in double quotes,
// numbers use a point, and a Boolean is #TRUE#, #FALSE# or a number.
//
// Every failure ends the program with a message naming the file, the line,
// what was expected and what was found, so a modder can fix the file.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

// What a reader that checks a player's level throws in place of ending the
// program: the same message, naming the file and the line.
struct LevelReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LevelReader {
public:
    enum class OnFailure { kEndProgram, kThrow };
    // `gamePath` is the file as the game names it (dataPath & "Levels\..."),
    // `shownName` the name used in messages ("Levels\Canyon.lvl").
    // A missing or unreadable file ends the program, or throws LevelReadError.
    LevelReader(const std::string& gamePath, std::string shownName, OnFailure onFailure = OnFailure::kEndProgram);

    // `what` names the value in messages: "the tree's z".
    std::string ReadText(const std::string& what);
    float ReadSingle(const std::string& what);
    int16_t ReadInteger(const std::string& what);
    bool ReadBoolean(const std::string& what);
    // A section's record count, from 0 to `most`.
    int ReadCount(const std::string& tag, int most);

    // The next value as text, or false at the end of the file.
    bool TryReadText(std::string* text);

    // The line of the value read last (from 1).
    int Line() const { return valueLine_; }
    const std::string& ShownName() const { return shownName_; }
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    struct Value {
        std::string text;
        bool quoted = false;
    };
    bool NextValue(Value* value);
    Value RequireValue(const std::string& what);
    bool AtLineEnd() const;
    [[noreturn]] void Stop(const std::string& message) const;
    void SkipBlanks();

    std::string shownName_;
    OnFailure onFailure_;
    std::string content_;
    size_t pos_ = 0;
    int line_ = 1;
    int valueLine_ = 0;
};

// The level file between ReadMenuLevelHeader / LoadLevel's header and
// ParseLevelFile: the one level file the game has open.
LevelReader& OpenLevelFile(const std::string& gamePath, const std::string& shownName);
// Ends the program when no level file is open.
LevelReader& CurrentLevelFile();
void CloseLevelFile();

// The name of a file of the data folder as messages show it
// ("Levels\Canyon.lvl"), from its game path; a file outside the data folder
// is shown by its path as given.
std::string ShownDataName(const std::string& gamePath);
