// Streams a ten-minute Ogg and MP3 file through the engine's stream layer into OpenAL
// Soft's loopback device, which pulls the sound as fast as it can be rendered. Reports
// how far resident memory rose while the whole file played and what one queued piece
// costs to decode and hand over, against the time it plays for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/stream_feed.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/platform/openal_sound_device.h"
#include "engine/platform/platform.h"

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

void StreamWholeFile(benchmark::State& state, const std::string& ext,
                     vorrik::platform::StreamFormat format) {
    std::string path = LongFile(ext);
    if (path.empty()) {
        state.SkipWithError("sox, oggenc or lame failed");
        return;
    }
    auto& headless = vorrik::platform::UseHeadless();
    vorrik::platform::OpenAlSoundDevice device;
    if (!device.OpenLoopback(44100, false)) {
        state.SkipWithError("no loopback device");
        return;
    }
    vorrik::platform::Install({&headless.clock, &headless.window, &device, &headless.speech,
                               &headless.input, &headless.programs});
    constexpr int kRenderFrames = 4410;  // the device pulls 100 ms at a time
    for (auto _ : state) {
        vorrik::StreamFeed feed;
        long before = ResidentKb(), peak = before, afterFirstMinute = 0;
        Clock::duration updating{};
        long frames = 0;
        if (!feed.Open(path, format, false, 5)) {
            state.SkipWithError("the file did not open");
            return;
        }
        while (feed.Playing()) {
            auto t0 = Clock::now();
            feed.Update();
            updating += Clock::now() - t0;
            device.Render(kRenderFrames);
            frames += kRenderFrames;
            if (frames % (kRenderFrames * 100) == 0) {
                peak = std::max(peak, ResidentKb());
                if (frames == 44100 * 60) afterFirstMinute = peak;
            }
        }
        feed.Close();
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
    device.Close();
    vorrik::platform::UseHeadless();
}

void BM_StreamTenMinuteOgg(benchmark::State& state) {
    StreamWholeFile(state, "ogg", vorrik::platform::StreamFormat::Ogg);
}
void BM_StreamTenMinuteMp3(benchmark::State& state) {
    StreamWholeFile(state, "mp3", vorrik::platform::StreamFormat::Mp3);
}
BENCHMARK(BM_StreamTenMinuteOgg)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StreamTenMinuteMp3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
