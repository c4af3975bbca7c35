// Plays a ten-minute Ogg and MP3 file through PlaySound and the stream tick into OpenAL
// Soft's loopback device, which pulls the sound as fast as it can be rendered. Reports
// how far resident memory rose while the whole file played and what one queued piece
// costs to decode and hand over, against the time it plays for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/platform/openal_sound_device.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// A ten-minute stereo file at 44100 Hz, made once per run; empty when the tools fail.
std::string LongFile(const std::string& ext) {
    static std::string folder = vorrik::MakePrivateTempFolder();
    std::string wav = folder + "long.wav", out = folder + "long." + ext;
    if (vorrik::FileExists(out)) return out;
    std::string cmd =
        "sox -n -r 44100 -c 2 -b 16 '" + wav + "' synth 600 sine 440 sine 660 tremolo 3 40 gain -6";
    cmd += ext == "ogg" ? " && oggenc -Q -q 3 -o '" + out + "' '" + wav + "'"
                        : " && lame --quiet -b 128 '" + wav + "' '" + out + "'";
    cmd += " && rm -f '" + wav + "'";
    if (std::system(("(" + cmd + ") >/dev/null 2>&1").c_str()) != 0) return "";
    return out;
}

// The engine's device, opened as a loopback device that renders only when asked.
class LoopbackDevice : public vorrik::platform::OpenAlSoundDevice {
  public:
    bool Open(bool hrtf) override { return OpenLoopback(44100, hrtf); }
};

void StreamWholeFile(benchmark::State& state, const std::string& ext) {
    std::string path = LongFile(ext);
    if (path.empty()) {
        state.SkipWithError("sox, oggenc or lame failed");
        return;
    }
    vorrik::ResetEngineState();
    auto& headless = vorrik::platform::UseHeadless();
    LoopbackDevice device;
    vorrik::platform::Install({&headless.clock, &headless.window, &device, &headless.speech,
                               &headless.input, &headless.programs});
    std::string folder = path.substr(0, path.rfind('/') + 1);
    vorrik::Shell.Folders.GameFolder = vorrik::Shell.Folders.UserFolder = folder;
    vorrik::DSInit();
    constexpr int kRenderFrames = 4410;  // the device pulls 100 ms at a time
    for (auto _ : state) {
        long before = ResidentKb(), peak = before, afterFirstMinute = 0;
        Clock::duration updating{};
        long frames = 0;
        int32_t handle = vorrik::PlaySound("long." + ext, 0, -1, 0, 0, 0);
        if (handle == 0) {
            state.SkipWithError("the file did not play");
            break;
        }
        while (vorrik::IsPlaying(handle)) {
            auto t0 = Clock::now();
            vorrik::UpdateOgg();
            updating += Clock::now() - t0;
            device.Render(kRenderFrames);
            frames += kRenderFrames;
            if (frames % (kRenderFrames * 100) == 0) {
                peak = std::max(peak, ResidentKb());
                if (frames == 44100 * 60) afterFirstMinute = peak;
            }
        }
        vorrik::DeleteSound(handle);
        double seconds = frames / 44100.0;
        double pieces = seconds * 5;  // a piece is a fifth of a second
        state.counters["played_s"] = seconds;
        state.counters["rss_start_kb"] = static_cast<double>(before);
        state.counters["rss_rise_kb"] = static_cast<double>(peak - before);
        // Flat memory: after the first minute the peak no longer moves.
        state.counters["rss_rise_after_1min_kb"] = static_cast<double>(peak - afterFirstMinute);
        state.counters["decode_us_per_piece"] =
            std::chrono::duration<double, std::micro>(updating).count() / pieces;
        state.counters["share_of_play_time"] =
            std::chrono::duration<double>(updating).count() / seconds;
    }
    vorrik::KillAllSounds();
    vorrik::UpdateOgg();  // gives back the voice of the MP3 just deleted
    device.Close();
    vorrik::platform::UseHeadless();
}

void BM_StreamTenMinuteOgg(benchmark::State& state) {
    StreamWholeFile(state, "ogg");
}
void BM_StreamTenMinuteMp3(benchmark::State& state) {
    StreamWholeFile(state, "mp3");
}
BENCHMARK(BM_StreamTenMinuteOgg)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StreamTenMinuteMp3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
