// Frame times of the real game drawing to a window (the sdl-gl backend; run
// it under Xvfb with Mesa's llvmpipe): the fixed ride on a course, or the
// empty frame (clear, HUD, present) that is the floor of any frame, or the
// main menu over its live backdrop, waiting for a choice (as every start but
// the very first shows it: How to play, which the first start shows over the
// menu until it is closed, counts as seen). Prints
// one JSON line: median and 95th-percentile frame times, CPU time of all the
// process's threads per frame, page faults per frame (memory the allocator
// gives back and takes again), triangles and draw calls per frame, peak
// resident memory of the whole run and the most held while timing.
//
//   frame_bench [--level FILE] [--frames N] [--draw-distance D] [--empty | --menu] [--label TEXT]
//               [--set FIELD VALUE]...   (a game-state field after the course is loaded, as a script sets it)
//               [--times FILE]  (each timed frame's number, milliseconds, CPU milliseconds and triangles, a line each)
//               [--shots DIR] [--shot-every N]   (the picture of every Nth ride frame, 50 unless told, as
//                                DIR/frame-NNNN.png, to compare two builds' pictures of the same frames; the
//                                times are then not worth quoting)
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/context.h"
#include "state/game_state.h"
#include "frame/frame.h"
#include "screens/screens.h"
#include "state/state_fields.h"
#include "game_boot.h"
#include "ride.h"

namespace {

// Draw calls, counted by standing in for libepoxy's entry points once they
// are resolved (the first call through a fresh entry point rewrites it).
long drawCalls = 0;
PFNGLDRAWELEMENTSPROC realDrawElements = nullptr;
PFNGLDRAWARRAYSPROC realDrawArrays = nullptr;
PFNGLDRAWELEMENTSBASEVERTEXPROC realDrawElementsBaseVertex = nullptr;

void CountingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++drawCalls;
    realDrawElements(mode, count, type, indices);
    if (epoxy_glDrawElements != CountingDrawElements) {
        realDrawElements = epoxy_glDrawElements;
        epoxy_glDrawElements = CountingDrawElements;
    }
}

void CountingDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++drawCalls;
    realDrawArrays(mode, first, count);
    if (epoxy_glDrawArrays != CountingDrawArrays) {
        realDrawArrays = epoxy_glDrawArrays;
        epoxy_glDrawArrays = CountingDrawArrays;
    }
}

void CountingDrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices, GLint base) {
    ++drawCalls;
    realDrawElementsBaseVertex(mode, count, type, indices, base);
    if (epoxy_glDrawElementsBaseVertex != CountingDrawElementsBaseVertex) {
        realDrawElementsBaseVertex = epoxy_glDrawElementsBaseVertex;
        epoxy_glDrawElementsBaseVertex = CountingDrawElementsBaseVertex;
    }
}

// CPU time of the whole process (the game and the driver's threads), which a
// busy machine disturbs far less than the time on the wall.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Minor and major page faults of the whole process so far.
double PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

// Resident memory now (VmRSS), in MB; the peak of a whole process run
// includes loading, this shows what the ride itself holds.
double ResidentMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

void CountDrawCalls() {
    realDrawElements = epoxy_glDrawElements;
    epoxy_glDrawElements = CountingDrawElements;
    realDrawArrays = epoxy_glDrawArrays;
    epoxy_glDrawArrays = CountingDrawArrays;
    realDrawElementsBaseVertex = epoxy_glDrawElementsBaseVertex;
    epoxy_glDrawElementsBaseVertex = CountingDrawElementsBaseVertex;
}

void EmptyFrame() {
    auto& g = G();
    g.engine.Clear();
    DrawHud();
    g.engine.RenderToScreen();
    g.engine.ProcessMessages();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// The first second fills the pools and warms the caches; it is not timed.
constexpr int kSettle = 30;

// What is gathered frame by frame, and the one JSON line it ends in.
struct Timing {
    std::string label;
    std::vector<double> ms;
    double triangles = 0, calls = 0, cpuAtStart = 0, rideMb = 0, faultsAtStart = 0;
    long callsBefore = 0;
    std::FILE* times = nullptr;
    double cpuBefore = 0;

    // Frame `f` (from 0) just took `took` ms.
    void Add(int f, double took) {
        if (f < kSettle) return;
        if (f % 30 == 0) rideMb = std::max(rideMb, ResidentMb());
        ms.push_back(took);
        if (times != nullptr) {
            const double cpu = ProcessCpuMs();
            std::fprintf(times, "%d %.3f %.3f %lld\n", f, took, cpu - cpuBefore,
                         static_cast<long long>(G().scene.GetTriangleCount()));
        }
        triangles += G().scene.GetTriangleCount();
        calls += static_cast<double>(drawCalls - callsBefore);
    }
    // Before frame `f`.
    void Start(int f) {
        if (f == 1) CountDrawCalls();
        if (f == kSettle) cpuAtStart = ProcessCpuMs(), faultsAtStart = PageFaults();
        callsBefore = drawCalls;
        if (times != nullptr) cpuBefore = ProcessCpuMs();
    }
    int Print() const {
        if (ms.empty()) {
            std::fprintf(stderr, "frame_bench: the case ended before any frame was timed\n");
            return 1;
        }
        const double cpuMs = ProcessCpuMs() - cpuAtStart, faults = PageFaults() - faultsAtStart;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        double median = Percentile(ms, 0.5), p95 = Percentile(ms, 0.95);
        double n = static_cast<double>(ms.size());
        std::printf("{\"case\":\"%s\",\"frames\":%zu,\"median_ms\":%.3f,\"p95_ms\":%.3f,\"fps\":%.1f,"
                    "\"cpu_ms\":%.3f,\"page_faults\":%.0f,\"triangles\":%.0f,\"draw_calls\":%.1f,"
                    "\"peak_rss_mb\":%.1f,\"ride_rss_mb\":%.1f}\n",
                    label.c_str(), ms.size(), median, p95, 1000.0 / median, cpuMs / n, faults / n, triangles / n,
                    calls / n, static_cast<double>(usage.ru_maxrss) / 1024.0, rideMb);
        std::fflush(stdout);
        return 0;
    }
};

// The main menu as the program runs it, timed from one shown frame to the
// next; the hook ends the process once enough frames are in.
[[noreturn]] void TimeMainMenu(Timing* timing, int frames) {
    int f = 0;
    bench::Clock::time_point last = bench::Clock::now();
    int64_t lastFrame = eng::FrameNumber();
    eng::SetFrameHook([&] {
        if (eng::FrameNumber() == lastFrame) return;  // a keyboard poll, not a shown frame
        lastFrame = eng::FrameNumber();
        bench::Clock::time_point now = bench::Clock::now();
        timing->Add(f, std::chrono::duration<double, std::milli>(now - last).count());
        ++f;
        if (f == kSettle + frames) {
            eng::SetFrameHook(nullptr);
            std::exit(timing->Print());
        }
        timing->Start(f);
        last = bench::Clock::now();
    });
    timing->Start(0);
    RunMainMenu();
    std::fprintf(stderr, "frame_bench: the main menu was left before its frames were timed\n");
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string level = "widowmaker.lvl", label, shots, timesFile;
    int frames = 1500, shotEvery = 50;
    float drawDistance = 0;
    bool empty = false, menu = false;
    std::vector<std::pair<std::string, std::string>> sets;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--level" && more) level = argv[++i];
        else if (a == "--frames" && more) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--draw-distance" && more) drawDistance = static_cast<float>(std::atof(argv[++i]));
        else if (a == "--label" && more) label = argv[++i];
        else if (a == "--empty") empty = true;
        else if (a == "--menu") menu = true;
        else if (a == "--shots" && more) shots = argv[++i];
        else if (a == "--shot-every" && more) shotEvery = std::max(1, std::atoi(argv[++i]));
        else if (a == "--times" && more) timesFile = argv[++i];
        else if (a == "--set" && i + 2 < argc) sets.emplace_back(argv[i + 1], argv[i + 2]), i += 2;
        else {
            std::fprintf(stderr, "usage: frame_bench [--level FILE] [--frames N] [--draw-distance D] [--empty | --menu] "
                                 "[--label TEXT] [--set FIELD VALUE]... [--times FILE] [--shots DIR [--shot-every N]]\n");
            return 2;
        }
    }
    Timing timing;
    timing.label = !label.empty() ? label : empty ? "empty frame" : menu ? "main menu" : level;
    timing.ms.reserve(static_cast<size_t>(frames));
    if (!timesFile.empty() && (timing.times = std::fopen(timesFile.c_str(), "w")) == nullptr) {
        std::fprintf(stderr, "frame_bench: cannot write %s\n", timesFile.c_str());
        return 2;
    }

    bench::BootGame(bench::DataFolder(), bench::Display::kWindow);
    if (drawDistance > 0) G().drawDistance = drawDistance;
    if (menu) {
        G().howToPlayShown = 1;
        TimeMainMenu(&timing, frames);
    }
    bench::StartCourse(level);
    for (const auto& [field, value] : sets) {
        std::string error;
        if (!SetField(G(), field, std::nullopt, value, &error)) {
            std::fprintf(stderr, "frame_bench: --set %s: %s\n", field.c_str(), error.c_str());
            return 2;
        }
    }

    for (int f = 0; f < kSettle + frames; ++f) {
        timing.Start(f);
        bench::ApplyRide(f);
        bench::Clock::time_point start = bench::Clock::now();
        if (empty) EmptyFrame();
        else if (!bench::RunFrame()) break;
        timing.Add(f, bench::NanosSince(start) / 1e6);
        if (!shots.empty() && f % shotEvery == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%04d.png", f);
            if (!G().engine.SaveScreenshot(shots + name)) return 1;
        }
    }
    const int status = timing.Print();
    if (status != 0) return status;
    QuitGame();
}
