#include "engine/platform/program_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace vorrik::platform {
namespace {

double Now() {
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

int MillisecondsLeft(double deadline) {
    double left = deadline - Now();
    return left <= 0 ? 0 : static_cast<int>(left * 1000) + 1;
}

}  // namespace

bool RunProgramForFirstLine(const std::vector<std::string>& argv, double timeoutSeconds,
                            std::string& firstLine) {
    firstLine.clear();
    if (argv.empty() || argv[0].empty()) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return false;
    }

    const double deadline = Now() + timeoutSeconds;
    std::string output;
    bool timedOut = false;
    for (;;) {
        if (output.find('\n') != std::string::npos) break;
        struct pollfd p {
            fds[0], POLLIN, 0
        };
        int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
        if (ready == 0) {
            timedOut = true;
            break;
        }
        if (ready < 0) continue;
        char buffer[256];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);

    // The program has had its say; it gets the rest of its time to end, then is stopped.
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (timedOut || MillisecondsLeft(deadline) == 0) {
            timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        ::usleep(1000);
    }
    if (timedOut) return false;
    firstLine = output.substr(0, output.find('\n'));
    if (!firstLine.empty() && firstLine.back() == '\r') firstLine.pop_back();
    return true;
}

}  // namespace vorrik::platform
