// The platform on a real machine: SDL2 for the window and input devices, the
// system's monotonic clock, posix_spawn for outside programs.
#include "engine/platform/real_platform.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/base/text.h"
#include "engine/platform/headless.h"
#include "engine/platform/platform.h"
#include "engine/platform/program_output.h"
#include "engine/platform/quit_requests.h"
#include "engine/platform/real_sound_device.h"
#include "engine/platform/real_speech_output.h"
#include "engine/platform/sdl_joystick.h"
#include "engine/platform/sdl_keys.h"
#include "engine/platform/sdl_window.h"

extern char** environ;

namespace vorrik::platform {
namespace {

class SystemClock : public Clock {
  public:
    SystemClock() {
        // Time of day is taken once and then carried by the monotonic clock, so a clock
        // set back during the day never steps the engine's time back.
        time_t t = ::time(nullptr);
        struct tm local;
        ::localtime_r(&t, &local);
        struct timespec ts;
        ::clock_gettime(CLOCK_REALTIME, &ts);
        startOfDay_ =
            local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
        start_ = Raw();
    }
    double Monotonic() override { return Raw() - start_; }
    double TimeOfDay() override {
        double t = startOfDay_ + Monotonic();
        return t - 86400.0 * static_cast<long long>(t / 86400.0);
    }
    void Sleep(double seconds) override {
        if (seconds <= 0) return;
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

  private:
    static double Raw() {
        struct timespec ts;
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        return ts.tv_sec + ts.tv_nsec / 1e9;
    }
    double start_ = 0, startOfDay_ = 0;
};

class PosixPrograms : public Programs {
  public:
    bool Start(const std::vector<std::string>& argv) override {
        if (argv.empty() || argv[0].empty()) return false;
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid;
        if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
            return false;
        // Reap finished children so they do not linger as zombies.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return true;
    }
    bool Ask(const std::vector<std::string>& argv, double timeoutSeconds, std::string& firstLine,
             const std::function<void()>& whileWaiting) override {
        return RunProgramForFirstLine(argv, timeoutSeconds, firstLine, whileWaiting);
    }
};

}  // namespace

void InstallFromEnvironment() {
    // Ended from outside, the program closes as its window does, with a window or without.
    CatchQuitSignals();
    const char* h = std::getenv("VORRIK_HEADLESS");
    if (h && std::strcmp(h, "1") == 0) {
        auto& hp = UseHeadless();
        hp.window.interceptExit = false;
        hp.window.outsideQuits = QuitSignalCount;
        return;
    }
    static SystemClock clock;
    static std::unique_ptr<Window> window(MakeSdlWindow());
    static std::unique_ptr<InputDevices> input(MakeSdlInput());
    static PosixPrograms programs;
    Install({&clock, window.get(), MakeRealSoundDevice(), MakeRealSpeechOutput(), input.get(),
             &programs});
}

}  // namespace vorrik::platform
