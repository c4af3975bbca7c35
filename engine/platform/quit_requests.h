#pragma once

struct SDL_Window;

namespace vorrik::platform {

// Requests from outside the window to end the program the way closing the window does.

// SIGTERM and SIGINT are caught from now on (SDL's own handlers are kept out).
void CatchQuitSignals();
// True once either signal has arrived; how many have arrived.
bool QuitSignalled();
int QuitSignalCount();

// Has Xlib report the loss of the window's X display rather than end the process at
// once; without an X window this does nothing.
void WatchDisplayLoss(SDL_Window* window);
// True once the X display has gone away: no further call may touch it.
bool DisplayLost();

}  // namespace vorrik::platform
