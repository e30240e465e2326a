// What every fuzz target shares: a private scratch folder, the input written
// to a file there (the readers read files), and checks that end the run
// with a message the fuzzer reports as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A folder of this process's own under the temp folder, ending in '/'.
const std::string& Scratch();
// Writes the input to Scratch() + name and returns the path.
std::string WriteInput(const std::string& name, const uint8_t* data, size_t size);
// The generated data folder (FROSTRIKE_FUZZ_DATA), ending in '/'; ends the
// run when it is not set or not a folder.
std::string GeneratedData();
// Fatal failures throw eng::FatalError from now on; the engine's and the
// game's standard error (warnings, messages) goes into a buffer.
void CatchFatalErrors();
// What the game wrote to standard error since the last call.
std::string TakeErrorText();

[[noreturn]] void Finding(const std::string& what);
inline void Require(bool holds, const std::string& what) {
    if (!holds) Finding(what);
}

}  // namespace fuzz
