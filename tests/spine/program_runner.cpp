/*
 * Runs the game binary through the shell on a script in a temp file, captures both output streams
 * in sibling files, and returns the exit status with their text. JsonLines then turns the captured
 * output into values a test can compare.
 */
#include "program_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

GameRun RunProgram(const std::string& binary, const std::string& data, const std::string& script,
                   const std::string& extraArgs) {
    static int counter = 0;
    // The process id separates test programs running in parallel; the counter separates runs
    // within one.
    std::string base =
        (fs::temp_directory_path() / ("frostrike-program-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
            .string();
    // The unnamed stream closes at the end of this statement, so the script is flushed before the
    // program reads it.
    std::ofstream(base + ".script") << script;
    std::string command = binary + " --headless --data " + data + " " + extraArgs + " --script " + base +
                          ".script > " + base + ".out 2> " + base + ".err";
    GameRun run;
    int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(base + ".out");
    run.err = Slurp(base + ".err");
    for (const char* ext : {".script", ".out", ".err"}) fs::remove(base + ext);
    return run;
}

std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    // A line that is not JSON, even an empty one, throws here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}
