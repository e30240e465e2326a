#include "context.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string_view>
#include <unordered_map>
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
    double latched = 0;   // the devices' time of day as of the last hook
    double scriptSeconds = 43200;
    double scriptFrameMs = 1000.0 / 30.0;
};

// What a hook in progress gives the next frame.
struct Hook {
    bool running = false;
    bool presented = false;
    bool timingSet = false;
    double advanceMs = 0, frameMs = 0;  // measured on the devices, or set
    InputState before;
};

// A sound call as the record keeps it: names as indices into the record's
// table of names, the arguments in place.
constexpr size_t kSoundCallMaxArgs = 8;
struct StoredSoundCall {
    uint32_t object = 0, operation = 0, text = 0;
    uint32_t argCount = 0;
    std::array<double, kSoundCallMaxArgs> args{};
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The latest kSoundRecordLimit calls, oldest first from `first`.
struct SoundRecord {
    std::vector<std::string> names;
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> nameIndex;
    std::vector<StoredSoundCall> calls;
    size_t first = 0;

    // Every operation is named before the first call, so a call made for the
    // first time in a run adds no name (sounds' labels and files are named as
    // they load).
    SoundRecord() {
        names.reserve(1024);
        nameIndex.reserve(1024);
        for (const char* name : {"", "listener", "engine", "music", "Init", "Release", "Create", "Load", "Play",
                                 "Pause", "Stop", "SetVolume", "SetLooping", "SetFrequency", "SetPlayPosition",
                                 "SetPan", "SetPosition", "SetVelocity", "SetOrientation", "SetListenerFactor"})
            Name(name);
    }

    uint32_t Name(std::string_view name) {
        auto found = nameIndex.find(name);
        if (found != nameIndex.end()) return found->second;
        names.emplace_back(name);
        auto index = static_cast<uint32_t>(names.size() - 1);
        nameIndex.emplace(names.back(), index);
        return index;
    }
    StoredSoundCall& Add() {
        if (calls.capacity() < kSoundRecordLimit) calls.reserve(kSoundRecordLimit);
        if (calls.size() < kSoundRecordLimit) return calls.emplace_back();
        StoredSoundCall& oldest = calls[first];
        first = (first + 1) % calls.size();
        return oldest;
    }
    void Clear() {
        calls.clear();
        first = 0;
    }
};

struct Context {
    Config config;
    Clock clock;
    std::function<void()> frameHook;
    std::function<void()> displayHook;
    std::function<void()> frameInputHook;
    int64_t frameNumber = 0;
    InputState input;
    InputState gameInput;  // on the devices: what the last hook took over
    Hook hook;
    FrameRecord last, current;
    // Entries of frames gone by, the next one to reuse at the back.
    std::vector<Draw2D> spareDraws;
    std::vector<Draw3D> spareRenders;
    bool sparesMade = false;
    SoundRecord sounds;
    std::ofstream log;
    std::vector<std::string> earlyLines;  // logged before the log file was named
    std::function<void()> fatalCleanup;
    std::function<std::string()> fatalContext;
    bool inFatal = false;
    bool fatalThrows = false;
};

// Inline: every record and input call asks for it.
[[gnu::always_inline]] inline Context& Ctx() {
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
    c.latched = fromSeconds;
    c.started = true;
}

double RealSeconds(std::chrono::steady_clock::time_point when) {
    const Clock& c = Ctx().clock;
    return c.realBase + std::chrono::duration<double>(when - c.realStart).count();
}

// Durations on the devices are kept in whole microseconds: a replay writes
// them in a few digits and reads back the very same number.
double WholeMicroseconds(double ms) { return std::nearbyint(ms * 1000) / 1000; }

// What the devices brought since the last hook becomes the game's input.
void TakeOverDevices(Context& c) {
    InputState& devices = c.input;
    InputState& game = c.gameInput;
    for (size_t code = 0; code < devices.keys.size(); ++code) {
        if (devices.pressedSinceRead[code]) game.pressedSinceRead[code] = true;
        devices.pressedSinceRead[code] = false;
    }
    game.keys = devices.keys;
    game.mouseDX += devices.mouseDX;
    game.mouseDY += devices.mouseDY;
    devices.mouseDX = devices.mouseDY = 0;
    game.button1 = devices.button1;
    game.button2 = devices.button2;
    game.button3 = devices.button3;
    game.wheel = devices.wheel;
    game.button1Presses = devices.button1Presses;
    game.cursorX = devices.cursorX;
    game.cursorY = devices.cursorY;
    game.cursorInPicture = devices.cursorInPicture;
}

void WriteLogLine(const std::string& line) {
    // The display's watcher (sdl_gl/x11_connection.cpp) logs from a thread of its own.
    static std::mutex writing;
    const std::lock_guard<std::mutex> hold(writing);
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
        // scripted time instead of jumping to the real time of day, and
        // from the input as the script left it.
        StartRealClock(hadConfig && wasScripted ? c.clock.scriptSeconds : LocalSecondsOfDay());
        if (hadConfig) c.gameInput = c.input;
    }
    c.clock.started = true;
}

const Config& GetConfig() { return Ctx().config; }

double TimeOfDay() {
    Context& c = Ctx();
    if (c.config.scripted) return c.clock.scriptSeconds;
    if (!c.clock.started) StartRealClock(LocalSecondsOfDay());
    return c.clock.latched;
}

void SetClock(double secondsOfDay) {
    Context& c = Ctx();
    if (c.config.scripted) {
        c.clock.scriptSeconds = secondsOfDay;
    } else {
        if (!c.clock.started) StartRealClock(secondsOfDay);
        // The real clock keeps its pace from the new time on.
        c.clock.realBase += secondsOfDay - RealSeconds(std::chrono::steady_clock::now());
        c.clock.latched = secondsOfDay;
    }
}

void SetScriptClock(double secondsOfDay) { Ctx().clock.scriptSeconds = secondsOfDay; }
void SetScriptFrameMs(double ms) { Ctx().clock.scriptFrameMs = ms; }
double ScriptFrameMs() { return Ctx().clock.scriptFrameMs; }

void SetFrameHook(std::function<void()> hook) { Ctx().frameHook = std::move(hook); }
void SetFrameInputHook(std::function<void()> hook) { Ctx().frameInputHook = std::move(hook); }
int64_t FrameNumber() { return Ctx().frameNumber; }

InputState& GameInput() {
    Context& c = Ctx();
    return c.config.scripted ? c.input : c.gameInput;
}

const InputState& InputBeforeHook() { return Ctx().hook.before; }

HookTiming PendingHookTiming() {
    const Context& c = Ctx();
    HookTiming t;
    t.presented = c.hook.presented;
    if (c.hook.timingSet || !c.config.scripted) {
        t.advanceMs = c.hook.advanceMs;
        t.frameMs = c.hook.frameMs;
    } else {
        t.advanceMs = t.frameMs = c.clock.scriptFrameMs;
    }
    return t;
}

void SetHookTiming(double advanceMs, double frameMs) {
    Hook& h = Ctx().hook;
    h.timingSet = true;
    h.advanceMs = advanceMs;
    h.frameMs = frameMs;
}

// Called by the engine front end only.
double RunFrameHook(bool presented, double measuredFrameMs) {
    Context& c = Ctx();
    Hook& h = c.hook;
    h.before = GameInput();
    h.presented = presented;
    h.timingSet = false;
    if (!c.config.scripted) {
        if (!c.clock.started) StartRealClock(LocalSecondsOfDay());
        TakeOverDevices(c);
        double sinceLast = (RealSeconds(std::chrono::steady_clock::now()) - c.clock.latched) * 1000;
        h.advanceMs = WholeMicroseconds(std::max(0.0, sinceLast));
        h.frameMs = presented ? WholeMicroseconds(measuredFrameMs) : h.advanceMs;
    }
    h.running = true;
    if (c.frameHook) c.frameHook();
    if (c.frameInputHook) c.frameInputHook();
    h.running = false;
    HookTiming t = PendingHookTiming();
    if (c.config.scripted) {
        c.clock.scriptSeconds += t.advanceMs / 1000.0;
    } else {
        c.clock.latched += t.advanceMs / 1000.0;
    }
    return t.frameMs;
}

void SetDisplayHook(std::function<void()> hook) { Ctx().displayHook = std::move(hook); }
void RunDisplayHook() {
    if (Ctx().displayHook) Ctx().displayHook();
}

int WidePictureWidth(int windowWidth, int windowHeight) {
    constexpr int kNarrowest = 1024, kWidest = 2048, kRows = 768;
    if (windowWidth <= 0 || windowHeight <= 0) return kNarrowest;
    // Rounded to the nearest column: the picture then fills the window to
    // within half a pixel, which the window's scaling takes up.
    int64_t width = (int64_t{windowWidth} * kRows + windowHeight / 2) / windowHeight;
    return static_cast<int>(std::clamp<int64_t>(width, kNarrowest, kWidest));
}

namespace {

// Moves a frame's entries to the spares so the next frame's first entry
// reuses this frame's first entry, and so on: an entry meets names of the
// same lengths frame after frame.
template <typename Entry>
void Recycle(std::vector<Entry>* entries, std::vector<Entry>* spares) {
    for (size_t i = entries->size(); i-- > 0;) spares->push_back(std::move((*entries)[i]));
    entries->clear();
}

// Room made before the first frame: a frame with more entries than any frame
// before it (an announcement over the HUD, more trees in view) still finds
// entries with room for their names. Beyond this many, entries are made.
constexpr size_t kDrawsMade = 512, kRendersMade = 4096, kNameRoom = 48;

void MakeSpares(Context& c) {
    c.sparesMade = true;
    for (FrameRecord* record : {&c.last, &c.current}) {
        record->draws.reserve(kDrawsMade);
        record->renders.reserve(kRendersMade);
        record->views.reserve(16);
    }
    c.spareDraws.reserve(kDrawsMade);
    c.spareDraws.resize(kDrawsMade);
    for (Draw2D& d : c.spareDraws) {
        d.texture.reserve(kNameRoom);
        d.text.reserve(kNameRoom);
    }
    c.spareRenders.reserve(kRendersMade);
    c.spareRenders.resize(kRendersMade);
    for (Draw3D& r : c.spareRenders) r.name.reserve(kNameRoom);
}

template <typename Entry>
Entry& NextEntry(std::vector<Entry>* entries, std::vector<Entry>* spares) {
    if (spares->empty()) return entries->emplace_back();
    entries->push_back(std::move(spares->back()));
    spares->pop_back();
    return entries->back();
}

}  // namespace

void CountPresentedFrame() {
    Context& c = Ctx();
    std::swap(c.last, c.current);
    FrameRecord& next = c.current;
    Recycle(&next.draws, &c.spareDraws);
    Recycle(&next.renders, &c.spareRenders);
    next.views.clear();
    next.cleared = false;
    next.showFrameRate = false;
    ++c.frameNumber;
    next.frame = c.frameNumber;
}

Draw2D& RecordDraw2D(Draw2D::Kind kind) {
    Context& c = Ctx();
    if (!c.sparesMade) MakeSpares(c);
    Draw2D& d = NextEntry(&c.current.draws, &c.spareDraws);
    // Copied from a blank entry: the names are emptied and keep their room.
    static const Draw2D kBlank;
    d = kBlank;
    d.kind = kind;
    return d;
}

void RecordRender(Draw3D::Kind kind, Handle object, const std::string& name) {
    Context& c = Ctx();
    if (!c.sparesMade) MakeSpares(c);
    Draw3D& r = NextEntry(&c.current.renders, &c.spareRenders);
    r.kind = kind;
    r.object = object;
    r.name.assign(name);
}

InputState& Input() { return Ctx().input; }

void ScriptKey(int code, bool down) {
    if (code < 0 || code > 255) return;
    InputState& in = Ctx().input;
    if (down) in.padUsedLast = false;
    if (down && !in.keys[static_cast<size_t>(code)]) in.pressedSinceRead[static_cast<size_t>(code)] = true;
    in.keys[static_cast<size_t>(code)] = down;
}

void ScriptMouseMove(int32_t dx, int32_t dy) {
    Ctx().input.mouseDX += dx;
    Ctx().input.mouseDY += dy;
}

void ScriptButton(int button, bool down) {
    InputState& in = Ctx().input;
    if (button == 1 && down && !in.button1)
        in.button1Presses = static_cast<int32_t>(static_cast<uint32_t>(in.button1Presses) + 1);
    if (button == 1) in.button1 = down;
    if (button == 2) in.button2 = down;
    if (button == 3) in.button3 = down;
}

void ScriptWheel(int32_t delta) { Ctx().input.wheel = WheelMovedBy(Ctx().input.wheel, delta); }

void ScriptCursor(float x, float y) {
    InputState& in = Ctx().input;
    in.cursorX = x;
    in.cursorY = y;
    in.cursorInPicture = x >= 0 && x < 1024 && y >= 0 && y < 768;
}

int32_t WheelMovedBy(int32_t wheel, double delta) {
    // The running position stops at the ends of its range instead of wrapping.
    const double moved = static_cast<double>(wheel) + delta;
    if (std::isnan(moved)) return wheel;
    if (moved < -2147483648.0) return INT32_MIN;
    if (moved > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(moved);
}

const FrameRecord& LastFrame() { return Ctx().last; }
FrameRecord& CurrentFrame() { return Ctx().current; }

namespace {

StoredSoundCall& StoreSoundCall(std::string_view object, std::string_view operation, const double* args,
                                size_t argCount, std::string_view text) {
    SoundRecord& record = Ctx().sounds;
    if (argCount > kSoundCallMaxArgs)
        Fatal("the sound record keeps at most " + std::to_string(kSoundCallMaxArgs) + " arguments a call (" +
              std::string(object) + "." + std::string(operation) + " has " + std::to_string(argCount) + ")");
    StoredSoundCall& call = record.Add();
    call.object = record.Name(object);
    call.operation = record.Name(operation);
    call.text = record.Name(text);
    call.argCount = static_cast<uint32_t>(argCount);
    std::copy(args, args + argCount, call.args.begin());
    return call;
}

}  // namespace

void RecordSound(const SoundCall& call) {
    StoreSoundCall(call.object, call.operation, call.args.data(), call.args.size(), call.text);
}

void RecordSound(const std::string& object, const char* operation, std::initializer_list<double> args,
                 const std::string& text) {
    StoreSoundCall(object, operation, args.begin(), args.size(), text);
}

std::vector<SoundCall> TakeSoundCalls() {
    SoundRecord& record = Ctx().sounds;
    std::vector<SoundCall> out;
    out.reserve(record.calls.size());
    for (size_t i = 0; i < record.calls.size(); ++i) {
        const StoredSoundCall& call = record.calls[(record.first + i) % record.calls.size()];
        out.push_back({record.names[call.object], record.names[call.operation],
                       std::vector<double>(call.args.begin(), call.args.begin() + call.argCount),
                       record.names[call.text]});
    }
    record.Clear();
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

void SetFatalContext(std::function<std::string()> context) { Ctx().fatalContext = std::move(context); }

void Fatal(const std::string& said) {
    Context& c = Ctx();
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
    c.displayHook = nullptr;
    c.frameInputHook = nullptr;
    c.frameNumber = 0;
    c.input = InputState();
    ResetPadLayout();
    c.gameInput = InputState();
    c.hook = Hook();
    c.last = FrameRecord();
    c.current = FrameRecord();
    c.spareDraws.clear();
    c.spareRenders.clear();
    c.sparesMade = false;
    c.sounds.Clear();
    c.earlyLines.clear();
    if (c.log.is_open()) c.log.close();
    c.fatalCleanup = nullptr;
    c.fatalContext = nullptr;
    c.inFatal = false;
}

}  // namespace eng
