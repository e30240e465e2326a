// The engine log (standard error and the log file the game names) and the
// one way the program ends on a failure: Fatal says why, everywhere it can.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <unistd.h>

#include "context.h"
#include "engine_state.h"

namespace eng {

namespace {

struct LogState {
    std::ofstream log;
    std::vector<std::string> earlyLines;  // logged before the log file was named
    std::function<void()> fatalCleanup;
    std::function<std::string()> fatalContext;
    bool inFatal = false;
    bool fatalThrows = false;
};

LogState& TheLog() {
    static LogState state;
    return state;
}

void WriteLogLine(const std::string& line) {
    // The display's watcher (sdl_gl/x11_connection.cpp) logs from a thread of its own.
    static std::mutex writing;
    const std::lock_guard<std::mutex> hold(writing);
    std::cerr << line << std::endl;
    LogState& c = TheLog();
    if (c.log.is_open())
        c.log << line << std::endl;
    else if (c.earlyLines.size() < 200)
        c.earlyLines.push_back(line);
}

}  // namespace

void OpenLogFile(const std::string& path) {
    LogState& c = TheLog();
    if (c.log.is_open()) c.log.close();
    c.log.open(path, std::ios::out | std::ios::trunc);
    if (!c.log) {
        std::cerr << "warning: cannot write the engine log " << path << std::endl;
        return;
    }
    for (const std::string& line : c.earlyLines) c.log << line << '\n';
    c.earlyLines.clear();
    c.log.flush();
}

void Log(const std::string& line) { WriteLogLine(line); }
void Warn(const std::string& line) { WriteLogLine("warning: " + line); }

void SetFatalCleanup(std::function<void()> cleanup) { TheLog().fatalCleanup = std::move(cleanup); }

void SetFatalThrows(bool throws) { TheLog().fatalThrows = throws; }

void SetFatalContext(std::function<std::string()> context) { TheLog().fatalContext = std::move(context); }

void Fatal(const std::string& said) {
    LogState& c = TheLog();
    std::string message = said;
    if (c.fatalContext && !c.inFatal) {
        const std::string context = c.fatalContext();
        if (!context.empty()) message += " (" + context + ")";
    }
    if (c.fatalThrows) throw FatalError(message);
    if (c.inFatal) {
        // A failure while ending the program: say it and go.
        std::cerr << "error: " << message << std::endl;
        std::fflush(nullptr);
        _exit(1);
    }
    c.inFatal = true;
    WriteLogLine("error: " + message);
    EngineState& engine = TheEngine();
    if (engine.backend) engine.backend->ShowMessageBox("Frostrike", message);
    if (c.fatalCleanup) c.fatalCleanup();
    if (engine.backend) {
        engine.backend->Close();
        engine.backend.reset();
    }
    if (c.log.is_open()) c.log.close();
    std::exit(1);
}

void ResetLog() {
    LogState& c = TheLog();
    c.earlyLines.clear();
    if (c.log.is_open()) c.log.close();
    c.fatalCleanup = nullptr;
    c.fatalContext = nullptr;
    c.inFatal = false;
}

}  // namespace eng
