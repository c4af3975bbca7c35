// Idle cost and key-to-sound latency of the real program: SDL (dummy video driver) and
// OpenAL (null output), the packed demo game, the engine's own waits on the main thread.
// A second thread measures the processor time used over idle wall time, and pushes keys
// through SDL's event queue, timing each until the engine starts the sound it answers
// with. The sound's first sample reaches the output at most one mixer period after that,
// plus the latency the output device reports.
#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/definition.h"
#include "engine/input/spoken_menu.h"
#include "engine/platform/files.h"
#include "engine/platform/openal_sound_device.h"
#include "engine/platform/platform.h"
#include "engine/platform/real_platform.h"
#include "engine/start/engine_state.h"
#include "engine/start/game_flow.h"
#include "engine/start/game_loop.h"
#include "engine/start/startup.h"

namespace {

using Clock = std::chrono::steady_clock;

// The real device, noting when it last started a sound.
class TimedDevice : public vorrik::platform::OpenAlSoundDevice {
  public:
    void Play(int voice, bool looping) override {
        lastPlay = Clock::now().time_since_epoch().count();
        OpenAlSoundDevice::Play(voice, looping);
    }
    std::atomic<Clock::rep> lastPlay{0};
};

double Seconds(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Processor time of the whole process and of the engine's thread alone, as percentages of
// one core over `seconds` of wall time.
struct Cost {
    double process = 0, engine = 0;
};
Cost IdleCost(clockid_t engineClock, double seconds) {
    double p0 = Seconds(CLOCK_PROCESS_CPUTIME_ID), e0 = Seconds(engineClock);
    auto w0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    double wall = std::chrono::duration<double>(Clock::now() - w0).count();
    return {100 * (Seconds(CLOCK_PROCESS_CPUTIME_ID) - p0) / wall,
            100 * (Seconds(engineClock) - e0) / wall};
}

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
}

// The output's mixer period and the latency its device reports, in milliseconds (a
// latency of 0 where the library cannot tell).
struct Output {
    double periodMs = 0, latencyMs = 0;
};
Output OutputTiming() {
    Output o;
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device) return o;
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    if (refresh > 0) o.periodMs = 1000.0 / refresh;
    if (alcIsExtensionPresent(device, "ALC_SOFT_device_clock")) {
        ALCint64SOFT latency = 0;
        alcGetInteger64vSOFT(device, ALC_DEVICE_LATENCY_SOFT, 1, &latency);
        o.latencyMs = latency / 1e6;
    }
    return o;
}

// Milliseconds from each pushed key to the sound it starts; the median.
double KeyToSound(TimedDevice& device, SDL_Keycode key, int samples, Uint16 mod = KMOD_NONE) {
    std::vector<double> ms;
    for (int i = 0; i < samples; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        auto pushed = Clock::now();
        PushKey(key, mod);
        while (device.lastPlay.load() < pushed.time_since_epoch().count() &&
               Clock::now() - pushed < std::chrono::seconds(1))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        Clock::time_point played{Clock::duration(device.lastPlay.load())};
        if (played >= pushed)
            ms.push_back(std::chrono::duration<double, std::milli>(played - pushed).count());
    }
    if (ms.empty()) return -1;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void BM_IdleAndKeyToSound(benchmark::State& state) {
    using namespace vorrik;
    std::string root = MakePrivateTempFolder();
    std::string program = root + "Echo Caverns/";
    MakeFolders(program);
    for (const std::string& name : ListFolder(VORRIK_DEMO_DIR)) {
        std::string bytes;
        if (ReadFileBytes(std::string(VORRIK_DEMO_DIR) + "/" + name, kSoundFileBytes, bytes))
            WriteFileBytes(program + name, bytes);
    }
    ::setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
    // The dummy video driver unless another is asked for (x11 under Xvfb, say).
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::unsetenv("VORRIK_HEADLESS");
    static TimedDevice device;
    clockid_t engineClock;
    pthread_getcpuclockid(pthread_self(), &engineClock);

    for (auto _ : state) {
        ResetEngineState();
        platform::InstallFromEnvironment();
        platform::Platform p = platform::Plat();
        p.sound = &device;
        platform::Install(p);
        RunStartup({program, ""});

        Cost title, menu, game;
        double titleMs = 0, menuMs = 0, gameMs = 0;
        Output output;
        std::atomic<bool> stop{false};
        std::thread meter([&] {
            std::this_thread::sleep_for(std::chrono::seconds(4));  // the menu's own prompt
            output = OutputTiming();
            title = IdleCost(engineClock, 5);
            titleMs = KeyToSound(device, SDLK_DOWN, 10);
            PushKey(SDLK_RETURN);  // a difficulty: the title menu ends
            std::this_thread::sleep_for(std::chrono::seconds(2));
            menu = IdleCost(engineClock, 5);
            menuMs = KeyToSound(device, SDLK_DOWN, 10);
            PushKey(SDLK_ESCAPE);
            std::this_thread::sleep_for(std::chrono::seconds(4));   // the level's start
            game = IdleCost(engineClock, 10);                       // the game standing idle
            gameMs = KeyToSound(device, SDLK_UP, 10, KMOD_LSHIFT);  // a single step
            stop = true;
        });
        TitleMenu();
        // A spoken menu: the slot chooser over the demo's difficulty sounds.
        Def.NumberSoundFolder = "difficulty";
        ChooseNumberedSlot(3);
        LevelStart();
        while (!stop) GameLoopTurn();
        meter.join();

        state.counters["title_cpu_pct"] = title.process;
        state.counters["title_engine_thread_pct"] = title.engine;
        state.counters["menu_cpu_pct"] = menu.process;
        state.counters["menu_engine_thread_pct"] = menu.engine;
        state.counters["game_cpu_pct"] = game.process;
        state.counters["game_engine_thread_pct"] = game.engine;
        state.counters["title_key_to_sound_ms"] = titleMs;
        state.counters["menu_key_to_sound_ms"] = menuMs;
        state.counters["game_key_to_sound_ms"] = gameMs;
        state.counters["mixer_period_ms"] = output.periodMs;
        state.counters["device_latency_ms"] = output.latencyMs;
        // The whole path, at its longest: the mix that takes the sound up comes at most a
        // period after it starts, and is heard after the device's latency.
        const double outputMs = output.periodMs + output.latencyMs;
        state.counters["title_key_to_first_sample_ms"] = titleMs + outputMs;
        state.counters["menu_key_to_first_sample_ms"] = menuMs + outputMs;
        state.counters["game_key_to_first_sample_ms"] = gameMs + outputMs;
    }
    device.Close();
    RemovePrivateTempFolder();
}
BENCHMARK(BM_IdleAndKeyToSound)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
