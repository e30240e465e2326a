#include "x11_connection.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "context.h"

namespace eng::sdlgl {
namespace {

std::atomic<unsigned long> watchedWindow{0};
Display* watchedDisplay = nullptr;
// Destroyed from outside: the errors its remains cause are expected.
std::atomic<bool> windowGone{false};
int errorsLogged = 0;

// The watcher below may find the loss at the same moment as Xlib: one of
// them says so, and the other waits for it to end the program.
std::atomic<bool> ending{false};

// Xlib calls this when the connection is gone; it must not return (Xlib
// would exit, running the destructors that talk to the display again).
// Nothing is half written at this point: the player's files are only ever
// replaced whole.
int OnConnectionLost(Display*) {
    if (ending.exchange(true))
        for (;;) pause();
    const char* display = std::getenv("DISPLAY");
    Log(std::string("error: the connection to the display ") + (display != nullptr ? display : "") +
        " was lost (the X server ended or the window was killed); the game ends");
    std::fflush(nullptr);
    _exit(1);
}

// Xlib learns of a dead connection only at the game's next X call, which
// can be seconds away: while a course loads, or through one slow frame drawn
// in software on a busy machine. A thread of its own waits on the connection
// for the server's hang-up alone (ordinary events do not wake it) and ends
// the game at once. It is safe to end from there: the player's files are
// only ever replaced whole.
class HangUpWatcher {
public:
    void Start(int connection) {
        if (thread_.joinable() && connection == connection_) return;
        Stop();
        wake_ = eventfd(0, EFD_CLOEXEC);
        if (wake_ < 0) return;
        connection_ = connection;
        thread_ = std::thread([connection, wake = wake_] {
            pollfd watched[2] = {{connection, POLLRDHUP, 0}, {wake, POLLIN, 0}};
            for (;;) {
                if (poll(watched, 2, -1) < 0) {
                    if (errno == EINTR) continue;
                    return;
                }
                if (watched[1].revents != 0 || (watched[0].revents & POLLNVAL)) return;
                if (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) OnConnectionLost(nullptr);
            }
        });
    }

    void Stop() {
        if (!thread_.joinable()) return;
        const uint64_t one = 1;
        if (write(wake_, &one, sizeof one) == sizeof one) {
            thread_.join();
        } else {
            thread_.detach();
        }
        close(wake_);
        wake_ = connection_ = -1;
    }

private:
    std::thread thread_;
    int wake_ = -1, connection_ = -1;
};

// Never destroyed: a backend closed from a static destructor at exit still finds it.
HangUpWatcher& Watcher() {
    static HangUpWatcher* watcher = new HangUpWatcher;
    return *watcher;
}

// Protocol errors are reports, not the end: the game goes on (or, once its
// window is gone, goes through its own shutdown).
int OnProtocolError(Display* display, XErrorEvent* error) {
    const unsigned long window = watchedWindow.load();
    if (window != 0 && error->resourceid == window && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        windowGone = true;
        return 0;
    }
    if (errorsLogged < 10) {
        ++errorsLogged;
        char text[160] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        Warn("sdl-gl: X error " + std::string(text) + " (request " + std::to_string(error->request_code) + ", resource " +
             std::to_string(error->resourceid) + ")");
    }
    return 0;
}

}  // namespace

void WatchX11Connection() {
    XSetIOErrorHandler(OnConnectionLost);
    XSetErrorHandler(OnProtocolError);
}

void WatchX11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    watchedWindow = info.info.x11.window;
    watchedDisplay = info.info.x11.display;
    windowGone = false;
    Watcher().Start(ConnectionNumber(info.info.x11.display));
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void StopWatchingX11Connection() { Watcher().Stop(); }

void ForgetX11Window() {
    watchedWindow = 0;
    watchedDisplay = nullptr;
}

bool X11WindowDestroyed(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && watchedWindow != 0 && x.xdestroywindow.window == watchedWindow) windowGone = true;
    return windowGone;
}

bool X11WindowGone() { return watchedWindow != 0 && windowGone; }

bool X11WindowGoneNow() {
    const unsigned long window = watchedWindow.load();
    if (window == 0 || watchedDisplay == nullptr) return false;
    XEvent destroyed;
    if (!windowGone && XCheckTypedWindowEvent(watchedDisplay, window, DestroyNotify, &destroyed)) windowGone = true;
    return windowGone;
}

}  // namespace eng::sdlgl
