#include "engine/platform/quit_requests.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <csignal>

namespace vorrik::platform {
namespace {

volatile std::sig_atomic_t g_signalled = 0;
std::atomic<bool> g_displayLost{false};

void OnQuitSignal(int) {
    g_signalled = g_signalled + 1;
}

// Xlib's own handlers end the process at once when the connection is lost; these return
// instead, and the window reports the loss as its closing.
int OnConnectionError(Display*) {
    g_displayLost = true;
    return 0;
}
void OnDisplayLost(Display*, void*) {
    g_displayLost = true;
}

}  // namespace

void CatchQuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    // No restart: a sleep or a wait for input ends at the signal.
    sa.sa_flags = 0;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool QuitSignalled() {
    return g_signalled != 0;
}

int QuitSignalCount() {
    return static_cast<int>(g_signalled);
}

void WatchDisplayLoss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(OnConnectionError);
    XSetIOErrorExitHandler(info.info.x11.display, OnDisplayLost, nullptr);
}

bool DisplayLost() {
    return g_displayLost;
}

}  // namespace vorrik::platform
