#include "engine/platform/quit_requests.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace vorrik::platform {
namespace {

volatile std::sig_atomic_t g_signalled = 0;
std::atomic<bool> g_displayLost{false};

void OnQuitSignal(int) {
    g_signalled = g_signalled + 1;
}

// The folder that SIGQUIT removes, copied where its handler may read it: the handler reads
// the path only while `g_folderReady` is set, and the path changes only while it is not.
char g_folder[4096];
volatile std::sig_atomic_t g_folderReady = 0;

// Removes the files of the folder and then the folder, with calls that are safe inside a
// signal handler only (no allocation, no locks).
void RemoveFolderInHandler() {
    if (!g_folderReady) return;
    const int fd = ::open(g_folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(dirent64) char entries[4096];
        // Read from the start again after each pass, as removals may move entries about.
        for (bool removed = true; removed;) {
            removed = false;
            ::lseek(fd, 0, SEEK_SET);
            ssize_t n;
            while ((n = ::getdents64(fd, entries, sizeof entries)) > 0) {
                for (ssize_t at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const dirent64*>(entries + at);
                    at += e->d_reclen;
                    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                        continue;
                    if (::unlinkat(fd, e->d_name, 0) == 0 ||
                        ::unlinkat(fd, e->d_name, AT_REMOVEDIR) == 0)
                        removed = true;
                }
            }
        }
        ::close(fd);
    }
    ::rmdir(g_folder);
}

// SIGQUIT keeps its own way of ending the program at once (with its core), but the
// temporary folder goes first. The handler's action is reset as it is entered, so the
// signal raised again ends the program once the handler returns.
void OnQuitAtOnce(int signal) {
    RemoveFolderInHandler();
    ::raise(signal);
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
    sigaction(SIGHUP, &sa, nullptr);
    struct sigaction atOnce {};
    atOnce.sa_handler = OnQuitAtOnce;
    sigemptyset(&atOnce.sa_mask);
    atOnce.sa_flags = SA_RESETHAND;
    sigaction(SIGQUIT, &atOnce, nullptr);
}

void RemoveOnQuitSignal(const std::string& folder) {
    g_folderReady = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (folder.empty() || folder.size() >= sizeof g_folder) return;
    std::memcpy(g_folder, folder.c_str(), folder.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_folderReady = 1;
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
