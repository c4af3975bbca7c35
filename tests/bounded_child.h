#pragma once
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace vorrik::testing {

// What a run in a child process gave.
struct ChildRun {
    std::string report;   // what the body returned
    std::string stopped;  // why the child was ended from outside; "" when it ended itself
    long growthKb = 0;    // how far its resident memory rose above where it started
};

// A field of /proc/<pid>/status in KB ("VmRSS", "VmHWM"); 0 when it cannot be read.
inline long StatusKb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return 0;
}

// Runs `body` in a child process and returns what it returned, so that a reader that
// hangs or eats memory ends the test case and not the test program. The child is ended
// once its memory grows `maxGrowthMb` past where it started or once it has run
// `maxSeconds`: a guard against a hang, far above what any case needs.
inline ChildRun RunBounded(const std::function<std::string()>& body, long maxGrowthMb = 256,
                           int maxSeconds = 60) {
    ChildRun run;
    int out[2];
    if (::pipe(out) != 0) {
        run.stopped = "no pipe";
        return run;
    }
    std::fflush(nullptr);
    const long startKb = StatusKb(::getpid(), "VmRSS");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        // The peak is counted from here: what the child inherits is not its own.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long ownStartKb = StatusKb(::getpid(), "VmRSS");
        std::string report;
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("threw: ") + e.what();
        } catch (...) {
            report = "threw";
        }
        const std::string text =
            std::to_string(StatusKb(::getpid(), "VmHWM") - ownStartKb) + "\n" + report;
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(out[1], text.data() + at, text.size() - at);
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    bool open = true;
    int status = 0;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        if (open && ::poll(&p, 1, 20) > 0) {
            char buf[4096];
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n > 0)
                text.append(buf, static_cast<std::size_t>(n));
            else
                open = false;
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) break;
        if (StatusKb(pid, "VmRSS") - startKb > maxGrowthMb * 1024) {
            run.stopped = "its memory grew past " + std::to_string(maxGrowthMb) + " MB";
        } else if (std::chrono::steady_clock::now() - start > std::chrono::seconds(maxSeconds)) {
            run.stopped = "still running after " + std::to_string(maxSeconds) + " s";
        } else {
            if (!open) ::usleep(20000);
            continue;
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
    }
    for (char buf[4096]; open;) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (run.stopped.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        run.stopped = "it died (status " + std::to_string(status) + ")";
    if (const std::size_t line = text.find('\n'); line != std::string::npos) {
        run.growthKb = std::stol(text.substr(0, line));
        run.report = text.substr(line + 1);
    }
    return run;
}

// Runs `body` as a player without privileges would. Root reads even a file of mode 000, so
// under root the body runs in a child process as the user nobody, with `scratch`'s folders
// opened to it; the child's failures are printed there and reported here. A check of what
// nobody may not read (the file left as it was) belongs after the call, in this process.
inline void RunAsPlayer(const std::string& scratch, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    namespace fs = std::filesystem;
    ::chmod(scratch.c_str(), 0777);
    for (const auto& e : fs::recursive_directory_iterator(scratch))
        if (e.is_directory() && !e.is_symlink()) ::chmod(e.path().c_str(), 0777);
    const ChildRun run = RunBounded([&] {
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0)
            return std::string("could not become nobody");
        body();
        return std::string(::testing::Test::HasFailure() ? "failed" : "passed");
    });
    EXPECT_EQ(run.stopped, "");
    EXPECT_EQ(run.report, "passed") << "the body's own failures are printed above";
}

}  // namespace vorrik::testing
