#pragma once
#include <string>

struct SDL_Window;

namespace vorrik::platform {

// Requests from outside the window to end the program the way closing the window does.

// SIGTERM, SIGINT and SIGHUP are caught from now on (SDL's own handlers are kept out).
// SIGQUIT still ends the program at once, but first removes the folder given to
// RemoveOnQuitSignal.
void CatchQuitSignals();
// True once one of the three has arrived; how many have arrived.
bool QuitSignalled();
int QuitSignalCount();
// The folder that SIGQUIT removes (the process's private temporary folder); "" for none.
void RemoveOnQuitSignal(const std::string& folder);

// Has Xlib report the loss of the window's X display rather than end the process at
// once; without an X window this does nothing.
void WatchDisplayLoss(SDL_Window* window);
// True once the X display has gone away: no further call may touch it.
bool DisplayLost();

}  // namespace vorrik::platform
