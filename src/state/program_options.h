// What the command line chose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    std::string dataFolder;   // absolute, ends in '/'
    bool windowed = false;    // --windowed and --fullscreen override settings.txt for one run
    bool fullscreen = false;
    bool headless = false;
    std::string scriptFile;
    std::optional<uint64_t> seed;
    std::string level;        // --level: relative to Levels
    std::string replay;       // --replay: a replay file, absolute
    std::string userFolder;   // --user-dir: absolute, ends in '/'; "" to decide at start-up
};

// Parses argv. On --help/--version prints and returns exit code 0 through
// *exitCode; on a bad command line prints the reason and sets 2.
bool ParseCommandLine(int argc, char** argv, Options* options, int* exitCode);

Options& ProgramOptions();
