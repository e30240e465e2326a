// The engine's clock and the hooks that move it on: once a presented frame
// (and once a keyboard poll), the script or the devices give the next frame
// its input and its time, then the clock advances by that time.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "context.h"
#include "engine_state.h"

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

struct ClockAndHooks {
    Clock clock;
    Hook hook;
    std::function<void()> frameHook;
    std::function<void()> displayHook;
    std::function<void()> frameInputHook;
};

[[gnu::always_inline]] inline ClockAndHooks& Timing() {
    static ClockAndHooks timing;
    return timing;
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
    Clock& c = Timing().clock;
    c.realBase = fromSeconds;
    c.realStart = std::chrono::steady_clock::now();
    c.latched = fromSeconds;
    c.started = true;
}

double RealSeconds(std::chrono::steady_clock::time_point when) {
    const Clock& c = Timing().clock;
    return c.realBase + std::chrono::duration<double>(when - c.realStart).count();
}

// Durations on the devices are kept in whole microseconds: a replay writes
// them in a few digits and reads back the very same number.
double WholeMicroseconds(double ms) { return std::nearbyint(ms * 1000) / 1000; }

}  // namespace

void ClockConfigured(bool wasScripted) {
    Clock& c = Timing().clock;
    const bool hadConfig = c.started;
    if (!GetConfig().scripted && (!hadConfig || wasScripted)) {
        // Handing a scripted run back to the devices goes on from the
        // scripted time instead of jumping to the real time of day, and
        // from the input as the script left it.
        StartRealClock(hadConfig && wasScripted ? c.scriptSeconds : LocalSecondsOfDay());
        if (hadConfig) GameInput() = Input();
    }
    c.started = true;
}

double TimeOfDay() {
    Clock& c = Timing().clock;
    if (GetConfig().scripted) return c.scriptSeconds;
    if (!c.started) StartRealClock(LocalSecondsOfDay());
    return c.latched;
}

void SetClock(double secondsOfDay) {
    Clock& c = Timing().clock;
    if (GetConfig().scripted) {
        c.scriptSeconds = secondsOfDay;
    } else {
        if (!c.started) StartRealClock(secondsOfDay);
        // The real clock keeps its pace from the new time on.
        c.realBase += secondsOfDay - RealSeconds(std::chrono::steady_clock::now());
        c.latched = secondsOfDay;
    }
}

void SetScriptClock(double secondsOfDay) { Timing().clock.scriptSeconds = secondsOfDay; }
void SetScriptFrameMs(double ms) { Timing().clock.scriptFrameMs = ms; }
double ScriptFrameMs() { return Timing().clock.scriptFrameMs; }

void SetFrameHook(std::function<void()> hook) { Timing().frameHook = std::move(hook); }
void SetFrameInputHook(std::function<void()> hook) { Timing().frameInputHook = std::move(hook); }

const InputState& InputBeforeHook() { return Timing().hook.before; }

HookTiming PendingHookTiming() {
    const ClockAndHooks& c = Timing();
    HookTiming t;
    t.presented = c.hook.presented;
    if (c.hook.timingSet || !GetConfig().scripted) {
        t.advanceMs = c.hook.advanceMs;
        t.frameMs = c.hook.frameMs;
    } else {
        t.advanceMs = t.frameMs = c.clock.scriptFrameMs;
    }
    return t;
}

void SetHookTiming(double advanceMs, double frameMs) {
    Hook& h = Timing().hook;
    h.timingSet = true;
    h.advanceMs = advanceMs;
    h.frameMs = frameMs;
}

// Called by the engine front end only.
double RunFrameHook(bool presented, double measuredFrameMs) {
    ClockAndHooks& c = Timing();
    Hook& h = c.hook;
    const bool scripted = GetConfig().scripted;
    h.before = GameInput();
    h.presented = presented;
    h.timingSet = false;
    if (!scripted) {
        if (!c.clock.started) StartRealClock(LocalSecondsOfDay());
        TakeOverDevices();
        double sinceLast = (RealSeconds(std::chrono::steady_clock::now()) - c.clock.latched) * 1000;
        h.advanceMs = WholeMicroseconds(std::max(0.0, sinceLast));
        h.frameMs = presented ? WholeMicroseconds(measuredFrameMs) : h.advanceMs;
    }
    h.running = true;
    if (c.frameHook) c.frameHook();
    if (c.frameInputHook) c.frameInputHook();
    h.running = false;
    HookTiming t = PendingHookTiming();
    if (GetConfig().scripted) {
        c.clock.scriptSeconds += t.advanceMs / 1000.0;
    } else {
        c.clock.latched += t.advanceMs / 1000.0;
    }
    return t.frameMs;
}

void SetDisplayHook(std::function<void()> hook) { Timing().displayHook = std::move(hook); }
void RunDisplayHook() {
    if (Timing().displayHook) Timing().displayHook();
}

void ResetClock() {
    ClockAndHooks& c = Timing();
    c.clock.scriptSeconds = 43200;
    c.clock.scriptFrameMs = 1000.0 / 30.0;
    c.frameHook = nullptr;
    c.displayHook = nullptr;
    c.frameInputHook = nullptr;
    c.hook = Hook();
}

}  // namespace eng
