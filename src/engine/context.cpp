#include "context.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "engine_state.h"
#include "texture_registry.h"
#include "world.h"

namespace eng {

namespace {

struct Clock {
    bool started = false;
    double realBase = 0;  // seconds of day at realStart
    std::chrono::steady_clock::time_point realStart;
    double scriptSeconds = 43200;
    double scriptFrameMs = 1000.0 / 30.0;
};

struct Context {
    Config config;
    Clock clock;
    std::function<void()> frameHook;
    int64_t frameNumber = 0;
    InputState input;
    FrameRecord last, current;
    std::vector<SoundCall> sounds;
    std::ofstream log;
    std::vector<std::string> earlyLines;  // logged before the log file was named
    std::function<void()> fatalCleanup;
    bool inFatal = false;
    bool fatalThrows = false;
};

Context& Ctx() {
    static Context context;
    return context;
}

double LocalSecondsOfDay() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double fraction = std::chrono::duration<double>(now.time_since_epoch()).count();
    fraction -= std::floor(fraction);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

void StartRealClock(double fromSeconds) {
    Clock& c = Ctx().clock;
    c.realBase = fromSeconds;
    c.realStart = std::chrono::steady_clock::now();
    c.started = true;
}

void WriteLogLine(const std::string& line) {
    std::cerr << line << std::endl;
    Context& c = Ctx();
    if (c.log.is_open())
        c.log << line << std::endl;
    else if (c.earlyLines.size() < 200)
        c.earlyLines.push_back(line);
}

}  // namespace

void Configure(const Config& config) {
    Context& c = Ctx();
    bool wasScripted = c.config.scripted;
    bool hadConfig = c.clock.started;
    c.config = config;
    if (!config.scripted && (!hadConfig || wasScripted)) {
        // Handing a scripted run back to the devices goes on from the
        // scripted time instead of jumping to the real time of day.
        StartRealClock(hadConfig && wasScripted ? c.clock.scriptSeconds : LocalSecondsOfDay());
    }
    c.clock.started = true;
}

const Config& GetConfig() { return Ctx().config; }

double TimeOfDay() {
    Context& c = Ctx();
    if (c.config.scripted) return c.clock.scriptSeconds;
    if (!c.clock.started) StartRealClock(LocalSecondsOfDay());
    return c.clock.realBase +
           std::chrono::duration<double>(std::chrono::steady_clock::now() - c.clock.realStart).count();
}

void SetScriptClock(double secondsOfDay) { Ctx().clock.scriptSeconds = secondsOfDay; }
void SetScriptFrameMs(double ms) { Ctx().clock.scriptFrameMs = ms; }
double ScriptFrameMs() { return Ctx().clock.scriptFrameMs; }
void AdvanceScriptClock(double ms) {
    if (Ctx().config.scripted) Ctx().clock.scriptSeconds += ms / 1000.0;
}

void SetFrameHook(std::function<void()> hook) { Ctx().frameHook = std::move(hook); }
int64_t FrameNumber() { return Ctx().frameNumber; }

// Called by the engine front end only.
void RunFrameHook() {
    if (Ctx().frameHook) Ctx().frameHook();
}

void CountPresentedFrame() {
    Context& c = Ctx();
    c.last = std::move(c.current);
    c.current = FrameRecord();
    ++c.frameNumber;
    c.current.frame = c.frameNumber;
}

InputState& Input() { return Ctx().input; }

void ScriptKey(int code, bool down) {
    if (code < 0 || code > 255) return;
    InputState& in = Ctx().input;
    if (down && !in.keys[static_cast<size_t>(code)]) in.pressedSinceRead[static_cast<size_t>(code)] = true;
    in.keys[static_cast<size_t>(code)] = down;
}

void ScriptMouseMove(int32_t dx, int32_t dy) {
    Ctx().input.mouseDX += dx;
    Ctx().input.mouseDY += dy;
}

void ScriptButton(int button, bool down) {
    InputState& in = Ctx().input;
    if (button == 1) in.button1 = down;
    if (button == 2) in.button2 = down;
    if (button == 3) in.button3 = down;
}

void ScriptWheel(int32_t delta) { Ctx().input.wheel += delta; }

const FrameRecord& LastFrame() { return Ctx().last; }
FrameRecord& CurrentFrame() { return Ctx().current; }

void RecordSound(SoundCall call) { Ctx().sounds.push_back(std::move(call)); }

std::vector<SoundCall> TakeSoundCalls() {
    std::vector<SoundCall> out;
    out.swap(Ctx().sounds);
    return out;
}

void OpenLogFile(const std::string& path) {
    Context& c = Ctx();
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

void SetFatalCleanup(std::function<void()> cleanup) { Ctx().fatalCleanup = std::move(cleanup); }

void SetFatalThrows(bool throws) { Ctx().fatalThrows = throws; }

void Fatal(const std::string& message) {
    Context& c = Ctx();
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

void ResetForTests() {
    Context& c = Ctx();
    EngineState& engine = TheEngine();
    if (engine.backend) engine.backend->Close();
    engine = EngineState();
    ResetAudio();
    TheWorld().Clear();
    ClearTextures();
    c.clock.scriptSeconds = 43200;
    c.clock.scriptFrameMs = 1000.0 / 30.0;
    c.frameHook = nullptr;
    c.frameNumber = 0;
    c.input = InputState();
    c.last = FrameRecord();
    c.current = FrameRecord();
    c.sounds.clear();
    c.earlyLines.clear();
    if (c.log.is_open()) c.log.close();
    c.fatalCleanup = nullptr;
    c.inFatal = false;
}

}  // namespace eng
