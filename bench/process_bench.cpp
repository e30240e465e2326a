// The program as a player starts it, timed from outside: process start to
// the first main-menu frame, or to the first run frame of a course given
// with --level, or the whole fixed ride; each with the process's peak
// resident memory. Prints one JSON line per case: the median of the runs.
//
//   process_bench --program FILE --data DIR --case menu|level|ride
//                 [--headless] [--level FILE] [--runs N] [--frames N] [--label TEXT]
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ride.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Outcome {
    bool ok = false;
    double seconds = 0;      // to the frame looked for (or to the end of a ride)
    double peakRssMb = 0;
    int frame = 0;           // the frame number it was seen at
    int loadingScreens = 0;  // distinct loading messages seen before it
};

// Waits for each dumped line, noting when the one looked for arrives.
Outcome RunOnce(const std::vector<std::string>& args, const std::function<bool(const std::string&)>& wanted,
                bool toEnd, bool oneFrameLate) {
    int out[2];
    if (pipe(out) != 0) return {};
    Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        close(out[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    Outcome outcome;
    std::string pending, lastMessage;
    char buffer[4096];
    bool seen = false;
    double previousLineAt = 0, previousFrame = 0;
    for (;;) {
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        double at = std::chrono::duration<double>(Clock::now() - start).count();
        pending.append(buffer, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (seen) continue;
            size_t m = line.find("\"loadingMessage\":\"");
            if (m != std::string::npos) {
                std::string message = line.substr(m + 18, line.find('"', m + 18) - m - 18);
                if (!message.empty() && message != lastMessage) {
                    ++outcome.loadingScreens;
                    lastMessage = message;
                }
            }
            size_t f = line.find("\"frame\":");
            int frame = f != std::string::npos ? std::atoi(line.c_str() + f + 8) : 0;
            if (wanted && wanted(line)) {
                seen = true;
                outcome.seconds = oneFrameLate ? previousLineAt : at;
                outcome.frame = oneFrameLate ? static_cast<int>(previousFrame) : frame;
            }
            previousLineAt = at;
            previousFrame = frame;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (toEnd) {
        outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        seen = true;
    }
    outcome.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return outcome;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string WriteScript(const std::string& text) {
    char name[] = "/tmp/frostrike-bench-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return "";
    close(fd);
    std::ofstream(name) << text;
    return name;
}

// Every frame prints what tells a loading screen, the menu and a run apart.
// TimeElapsed is first worked out at the end of the first run frame, so it
// shows at the frame after it.
std::string WatchScript(int frames) {
    std::string s = "seed 1\n";
    for (int i = 0; i < frames; ++i) s += "dump loadingMessage menuScreen inMenu TimeElapsed\nframes 1\n";
    return s + "quit\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string program, data, kind = "menu", level = "widowmaker.lvl", label;
    bool headless = false;
    int runs = 5, frames = 1500;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--program" && more) program = argv[++i];
        else if (a == "--data" && more) data = argv[++i];
        else if (a == "--case" && more) kind = argv[++i];
        else if (a == "--level" && more) level = argv[++i];
        else if (a == "--runs" && more) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--frames" && more) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--label" && more) label = argv[++i];
        else if (a == "--headless") headless = true;
        else program.clear(), kind = "?";
    }
    if (program.empty() || data.empty() || (kind != "menu" && kind != "level" && kind != "ride")) {
        std::fprintf(stderr,
                     "usage: process_bench --program FILE --data DIR --case menu|level|ride [--headless] "
                     "[--level FILE] [--runs N] [--frames N] [--label TEXT]\n");
        return 2;
    }

    std::function<bool(const std::string&)> wanted;
    std::string script;
    std::vector<std::string> args{program, "--data", data, "--seed", "1"};
    args.push_back(headless ? "--headless" : "--windowed");
    if (kind == "menu") {
        script = WriteScript(WatchScript(40));
        wanted = [](const std::string& line) {
            return line.find("\"menuScreen\":\"Main\",\"inMenu\":true") != std::string::npos;
        };
    } else if (kind == "level") {
        script = WriteScript(WatchScript(40));
        args.insert(args.end(), {"--level", level});
        wanted = [](const std::string& line) {
            size_t at = line.find("\"TimeElapsed\":");
            return at != std::string::npos && std::atof(line.c_str() + at + 14) != 0;
        };
    } else {
        script = WriteScript(bench::RideScript(0, frames));
        args.insert(args.end(), {"--level", level});
    }
    args.insert(args.end(), {"--script", script});
    if (label.empty()) label = kind + (kind == "menu" ? "" : " " + level) + (headless ? " headless" : " window");

    std::vector<double> seconds, rss;
    Outcome last;
    for (int r = 0; r < runs; ++r) {
        Outcome o = RunOnce(args, wanted, kind == "ride", kind == "level");
        if (!o.ok) {
            std::fprintf(stderr, "process_bench: %s did not reach its mark (run %d)\n", label.c_str(), r + 1);
            std::remove(script.c_str());
            return 1;
        }
        seconds.push_back(o.seconds);
        rss.push_back(o.peakRssMb);
        last = o;
    }
    std::remove(script.c_str());
    std::printf("{\"case\":\"%s\",\"runs\":%d,\"seconds\":%.3f,\"peak_rss_mb\":%.1f,\"frame\":%d,\"loading_screens\":%d}\n",
                label.c_str(), runs, Median(seconds), Median(rss), last.frame, last.loadingScreens);
    return 0;
}
