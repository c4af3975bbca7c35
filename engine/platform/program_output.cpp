#include "engine/platform/program_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace vorrik::platform {
namespace {

// How often the caller's own work runs while the program is waited for.
constexpr int kPassMilliseconds = 5;
// How long a program that has answered may take to end before it is stopped.
constexpr double kEndGraceSeconds = 0.5;

double Now() {
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

int MillisecondsLeft(double deadline) {
    double left = deadline - Now();
    return left <= 0 ? 0 : static_cast<int>(left * 1000) + 1;
}

// The program while it runs: however the wait is left (an event handler that throws
// included), the program is stopped and reaped and the pipe closed.
class RunningProgram {
  public:
    RunningProgram(pid_t pid, int output) : pid_(pid), output_(output) {}
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        CloseOutput();
        if (!ended_) Stop();
    }
    int Output() const { return output_; }
    void CloseOutput() {
        if (output_ >= 0) ::close(output_);
        output_ = -1;
    }
    // Waits until the program ends or `until` has come; false when it is still running.
    bool WaitForEnd(double until, const std::function<void()>& whileWaiting) {
        for (;;) {
            if (::waitpid(pid_, nullptr, WNOHANG) != 0) return ended_ = true;
            if (Now() >= until) return false;
            ::usleep(whileWaiting ? kPassMilliseconds * 1000 : 1000);
            if (whileWaiting) whileWaiting();
        }
    }
    void Stop() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ended_ = true;
    }

  private:
    pid_t pid_;
    int output_;
    bool ended_ = false;
};

}  // namespace

bool RunProgramForFirstLine(const std::vector<std::string>& argv, double timeoutSeconds,
                            std::string& firstLine, const std::function<void()>& whileWaiting) {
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
    RunningProgram program(pid, fds[0]);

    const double deadline = Now() + timeoutSeconds;
    std::string output;
    bool answered = false;
    while (!answered) {
        const int left = MillisecondsLeft(deadline);
        if (left == 0) break;
        struct pollfd p {
            program.Output(), POLLIN, 0
        };
        int ready = ::poll(&p, 1, whileWaiting ? std::min(left, kPassMilliseconds) : left);
        if (ready > 0) {
            char buffer[256];
            ssize_t n = ::read(program.Output(), buffer, sizeof buffer);
            // An output closed without a line end is the whole answer.
            if (n <= 0) answered = true;
            if (n > 0) output.append(buffer, static_cast<size_t>(n));
            if (output.find('\n') != std::string::npos) answered = true;
        }
        if (!answered && whileWaiting) whileWaiting();
    }
    program.CloseOutput();
    if (!answered) return false;

    // The answer stands; the program has a moment to end by itself, then is stopped.
    if (!program.WaitForEnd(std::min(deadline, Now() + kEndGraceSeconds), whileWaiting))
        program.Stop();
    firstLine = output.substr(0, output.find('\n'));
    if (!firstLine.empty() && firstLine.back() == '\r') firstLine.pop_back();
    return true;
}

}  // namespace vorrik::platform
