#include "x11_connection.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "context.h"

namespace eng::sdlgl {
namespace {

std::atomic<unsigned long> watchedWindow{0};
// Destroyed from outside: the errors its remains cause are expected.
std::atomic<bool> windowGone{false};
int errorsLogged = 0;

// Xlib calls this when the connection is gone; it must not return (Xlib
// would exit, running the destructors that talk to the display again).
// Nothing is half written at this point: the preferences are only ever
// replaced whole, and the game is inside an X call, not a save.
int OnConnectionLost(Display*) {
    const char* display = std::getenv("DISPLAY");
    Log(std::string("error: the connection to the display ") + (display != nullptr ? display : "") +
        " was lost (the X server ended or the window was killed); the game ends");
    std::fflush(nullptr);
    _exit(1);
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
    windowGone = false;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void ForgetX11Window() { watchedWindow = 0; }

bool X11WindowDestroyed(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && watchedWindow != 0 && x.xdestroywindow.window == watchedWindow) windowGone = true;
    return windowGone;
}

bool X11WindowGone() { return watchedWindow != 0 && windowGone; }

}  // namespace eng::sdlgl
