#include "shown_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool ReadShownWindow(SDL_Window* window, int* width, int* height, std::vector<uint32_t>* pixels) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    SDL_GetWindowSize(window, width, height);
    Display* display = wm.info.x11.display;
    XSync(display, False);
    // Read from the root window: it is always viewable and has the screen's format.
    const Window root = DefaultRootWindow(display);
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(display, wm.info.x11.window, root, 0, 0, &left, &top, &child);
    XImage* image = XGetImage(display, root, left, top, static_cast<unsigned>(*width), static_cast<unsigned>(*height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    pixels->resize(static_cast<size_t>(*width) * *height);
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x) {
            (*pixels)[static_cast<size_t>(y) * *width + x] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return true;
}

namespace {

// Does `act` to the window through a connection of its own, as another
// client (xdotool) does.
bool FromOutside(SDL_Window* window, int (*act)(Display*, XID), bool thenHear) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    Display* other = XOpenDisplay(nullptr);
    if (other == nullptr) return false;
    act(other, wm.info.x11.window);
    XSync(other, False);
    XCloseDisplay(other);
    // A round trip on the window's own connection: what the server sent it
    // before the answer (the news of the window's end) is then read.
    if (thenHear) XSync(wm.info.x11.display, False);
    return true;
}

}  // namespace

// The window's own connection is not touched: its end must be found by the game.
bool KillWindowsClient(SDL_Window* window) { return FromOutside(window, XKillClient, false); }

bool DestroyWindowFromOutside(SDL_Window* window) { return FromOutside(window, XDestroyWindow, true); }
