// SIGINT or SIGTERM at any point (the menus, a run, the pause menu, the
// frozen camera) ends the program through QuitGame: exit status 0 and a
// whole preferences file, never half of one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <regex>
#include <thread>

#include <gmock/gmock.h>

#include "scratch_data.h"

namespace {

struct Moment {
    const char* name;
    const char* level;   // --level, or "" for the main menu
    const char* script;  // runs until the signal comes
};

const Moment kMoments[] = {
    {"MainMenu", "", "frames 5\ndump inMenu\nframes 1000000\n"},
    {"Run", "bluebird.lvl", "frames 5\ndump inMenu\nframes 1000000\n"},
    {"PauseMenu", "bluebird.lvl", "frames 5\nkey 1 down\nframes 2\nkey 1 up\nframes 3\ndump gamePaused\nframes 1000000\n"},
    {"FrozenCamera", "bluebird.lvl", "frames 5\nkey 87 down\nframes 2\nkey 87 up\nframes 3\ndump inMenu\nframes 1000000\n"},
};

struct Ending {
    int status = -1;
    std::string out;
};

// Waits up to `seconds` for the child to end: its exit status (128 + the
// signal for one that a signal ended), or -1 after killing one that did not.
// A machine busy with other builds starts the game slowly, so the wait is long;
// a program that hangs fails all the same.
int WaitForTheEnd(pid_t child, int seconds) {
    int raw = 0;
    for (int waited = 0; waited < seconds * 20; ++waited) {
        if (waitpid(child, &raw, WNOHANG) == child)
            return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, &raw, 0);
    return -1;
}

// Starts the program, waits for its first line on standard output (it is
// then where the script put it), sends the signal and waits for the end.
Ending RunAndSignal(const ScratchData& data, const Moment& moment, int signal) {
    const std::string script = data.Folder() + "quit.script";
    std::ofstream(script) << moment.script;
    int out[2];
    if (pipe(out) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        std::freopen("/dev/null", "w", stderr);
        std::string level = moment.level;
        if (level.empty())
            execl(FROSTRIKE_BIN, FROSTRIKE_BIN, "--headless", "--data", data.Folder().c_str(), "--seed", "3",
                  "--script", script.c_str(), static_cast<char*>(nullptr));
        else
            execl(FROSTRIKE_BIN, FROSTRIKE_BIN, "--headless", "--data", data.Folder().c_str(), "--seed", "3",
                  "--level", level.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Ending ending;
    char c;
    while (read(out[0], &c, 1) == 1) {
        ending.out += c;
        if (c == '\n') break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(child, signal);
    // A program that does not end is a failure, not a hung test.
    ending.status = WaitForTheEnd(child, 30);
    close(out[0]);
    return ending;
}

class QuitSignal : public ::testing::TestWithParam<std::tuple<Moment, int>> {};

TEST_P(QuitSignal, EndsThroughQuitGameLeavingAWholePreferencesFile) {
    const auto& [moment, signal] = GetParam();
    ScratchData data(std::string("quit-") + moment.name + "-" + std::to_string(signal));
    Ending ending = RunAndSignal(data, moment, signal);
    ASSERT_FALSE(ending.out.empty()) << "the program never reached " << moment.name;
    EXPECT_EQ(ending.status, 0) << "the program did not end through QuitGame";
    std::string preferences = data.Read("preferences.txt");
    EXPECT_TRUE(std::regex_match(preferences, std::regex("[^\r\n]+\r\n[^\r\n]+\r\n[^\r\n]+\r\n"))) << preferences;
    EXPECT_FALSE(std::filesystem::exists(data.Folder() + "preferences.txt.new"));
}

INSTANTIATE_TEST_SUITE_P(Moments, QuitSignal,
                         ::testing::Combine(::testing::ValuesIn(kMoments), ::testing::Values(SIGINT, SIGTERM)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == SIGINT ? "_SIGINT" : "_SIGTERM");
                         });

// Whether the process catches `signal` now, from its /proc status.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1;
    }
    return false;
}

// A signal in the first moments, long before the engine starts (here while
// a long script is still being read), ends the program the normal way too.
//
// The program is stopped (SIGSTOP) as soon as it is seen catching the
// signal, and only then is its log looked for, so what is judged is where
// the program stood, not how quickly this test got to look. A start that
// this test saw too late to judge (a busy machine can keep it from running
// for the whole time the script takes to read) is tried again; a program
// whose handlers come only with the engine is too late every time.
TEST(QuitSignalAtStart, ASignalBeforeTheEngineStartsEndsThroughQuitGame) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        constexpr int kTries = 5;
        int tooLate = 0, status = -1;
        bool judged = false;
        for (int attempt = 0; attempt < kTries && !judged; ++attempt) {
            ScratchData data("quit-at-start");
            const std::string script = data.Folder() + "long.script";
            {
                std::ofstream out(script);
                for (int i = 0; i < 400000; ++i) out << "# a long script, read before the game starts " << i << "\n";
                out << "frames 100\nquit\n";
            }
            const std::string log = data.Folder() + "tv3d_debug.txt";
            pid_t child = fork();
            if (child == 0) {
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
                execl(FROSTRIKE_BIN, FROSTRIKE_BIN, "--headless", "--data", data.Folder().c_str(), "--script",
                      script.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            // The handlers must be in place before the engine has so much as
            // opened its log. Starting a program can take seconds here.
            bool caught = false, engineStarted = false;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!caught && !engineStarted && std::chrono::steady_clock::now() < giveUp) {
                caught = Catches(child, signal);
                engineStarted = std::filesystem::exists(log);
                if (!caught) std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            bool ended = false;
            if (caught && !engineStarted) {
                kill(child, SIGSTOP);
                int raw = 0;
                ended = waitpid(child, &raw, WUNTRACED) != child || !WIFSTOPPED(raw);
                engineStarted = std::filesystem::exists(log);
            }
            if (!caught || engineStarted || ended) {
                ++tooLate;
                if (!ended) {
                    kill(child, SIGCONT);
                    WaitForTheEnd(child, 0);
                }
                continue;
            }
            judged = true;
            kill(child, signal);  // held until the program runs again
            kill(child, SIGCONT);
            status = WaitForTheEnd(child, 60);
        }
        EXPECT_TRUE(judged) << "the signal handlers came only with the engine (" << tooLate << " starts of "
                            << kTries << " were past it when they caught the signal)";
        if (judged) {
            EXPECT_EQ(status, 0) << "the program did not end through QuitGame";
        }
    }
}

}  // namespace
