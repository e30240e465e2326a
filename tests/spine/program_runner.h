// Runs the real program headless on a script and collects what it printed:
// shared by every test that plays the built game end to end.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct GameRun {
    int status = -1;
    std::string out, err;
};

// `binary --headless --data <data> <extraArgs> --script <script in a temp file>`.
GameRun RunProgram(const std::string& binary, const std::string& data, const std::string& script,
                   const std::string& extraArgs = "");

// The program's standard output, one JSON value per line.
std::vector<nlohmann::json> JsonLines(const std::string& out);
