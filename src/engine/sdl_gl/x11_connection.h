// The window's X connection, watched: a display that goes away (the server
// crashed, a remote display dropped, the client killed from outside) ends
// the program at once with a message, instead of leaving Xlib to exit
// through destructors that wait on the dead connection for ever; a window
// destroyed from outside is a request to close, handled by the game's own
// shutdown, and the X errors its remains cause on the way are only logged.
#pragma once

#include <SDL.h>

namespace eng::sdlgl {

// Before SDL's video starts, so that SDL's own handlers hand on to these.
void WatchX11Connection();
// Once the window is made: the errors and events about it are told apart.
void WatchX11Window(SDL_Window* window);
// Before the connection is closed: closing it hangs it up, and the game's own
// hang-up is not a lost display.
void StopWatchingX11Connection();
void ForgetX11Window();
// Whether the window has been destroyed from outside, as this event or an
// X error about the window has told.
bool X11WindowDestroyed(const SDL_Event& event);
bool X11WindowGone();
// The same, after looking at what the server has sent since the last events
// were read: a frame is not drawn into a window that no longer exists (the
// software renderer does not survive it).
bool X11WindowGoneNow();

}  // namespace eng::sdlgl
