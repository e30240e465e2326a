/*
 * Gives the fuzz targets their files, their captured error text and their way of failing. Inputs
 * go into one scratch folder per process, made on first use. After CatchFatalErrors, text sent to
 * std::cerr gathers in a shared buffer until TakeErrorText empties it, while messages printed here
 * go through C's stderr and stay visible.
 */
#include "support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "engine/context.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {
std::stringstream& ErrorBuffer() {
    static std::stringstream buffer;
    return buffer;
}
}  // namespace

const std::string& Scratch() {
    static const std::string folder = [] {
        fs::path path = fs::temp_directory_path() / ("frostrike-fuzz-" + std::to_string(getpid()));
        // Process numbers come round again, so a folder left by an earlier run may carry this
        // name.
        fs::remove_all(path);
        fs::create_directories(path);
        return path.string() + "/";
    }();
    return folder;
}

std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = Scratch() + name;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Finding("cannot write the input to " + path);
    return path;
}

std::string GeneratedData() {
    const char* folder = std::getenv("FROSTRIKE_FUZZ_DATA");
    // A missing folder is a set-up mistake, so it exits with code 2 and does not abort as a
    // finding would.
    if (!folder || !fs::is_directory(folder)) {
        std::fprintf(stderr, "FROSTRIKE_FUZZ_DATA must name the generated data folder (build/Data)\n");
        std::exit(2);
    }
    std::string path = fs::absolute(folder).string();
    if (path.back() != '/') path += '/';
    return path;
}

void CatchFatalErrors() {
    eng::SetFatalThrows(true);
    std::cerr.rdbuf(ErrorBuffer().rdbuf());
}

std::string TakeErrorText() {
    std::string text = ErrorBuffer().str();
    // str("") drops the text, while clear() only resets the stream's error flags.
    ErrorBuffer().str("");
    ErrorBuffer().clear();
    return text;
}

void Finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
