// Streams through the real OpenAL backend, rendered by OpenAL Soft's loopback device in
// step with the virtual clock, while the engine sits in a long interruptible wait.
#include <cmath>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/platform/openal_sound_device.h"
#include "engine/shell/shell.h"
#include "engine_test.h"

namespace vorrik {
namespace {

constexpr int kRate = 44100;

// The engine's device, opened as a loopback device.
class LoopbackDevice : public platform::OpenAlSoundDevice {
  public:
    bool Open(bool hrtf) override { return OpenLoopback(kRate, hrtf); }
};

// Virtual time in which every sleep renders the sound of the time that has passed.
class RenderingClock : public platform::HeadlessClock {
  public:
    void Sleep(double seconds) override {
        HeadlessClock::Sleep(seconds);
        long due = std::lround(now * kRate) - rendered;
        if (due <= 0 || !device) return;
        auto out = device->Render(static_cast<int>(due));
        for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
        rendered += due;
    }
    LoopbackDevice* device = nullptr;
    long rendered = 0;
    std::vector<float> left;
};

class StreamsLoopbackTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock.device = &device;
        platform::Install({&clock, &window, &device, &hp->speech, &hp->input, &hp->programs});
        DSInit();
        ASSERT_TRUE(device.IsOpen());
    }
    void TearDown() override {
        KillAllSounds();
        device.Close();
        EngineTest::TearDown();
    }
    // The quietest 10 ms of what played from `from` on, against the level of it all.
    double QuietestShare(size_t from) {
        const size_t window10ms = kRate / 100;
        double all = 0, quietest = 1e30;
        size_t n = clock.left.size();
        for (size_t i = from; i < n; ++i) all += clock.left[i] * clock.left[i];
        for (size_t start = from; start + window10ms <= n; start += window10ms / 2) {
            double sum = 0;
            for (size_t i = start; i < start + window10ms; ++i)
                sum += clock.left[i] * clock.left[i];
            quietest = std::min(quietest, sum / window10ms);
        }
        return std::sqrt(quietest / (all / (n - from)));
    }

    RenderingClock clock;
    platform::HeadlessWindow window{clock};
    LoopbackDevice device;
};

TEST_F(StreamsLoopbackTest, StreamsPlayOnWithoutAGapThroughALongWait) {
    struct Case {
        const char* file;
        int32_t flags;
        double seconds, wait;
    } cases[] = {
        {"loop.ogg", PlayLoop, 1.0, 3.5},  // across three loop points
        {"long.mp3", 0, 4.0, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = Shell.Folders.GameFolder + c.file;
        ASSERT_TRUE(std::string(c.file).ends_with("ogg")
                        ? testing::WriteOggFile(path, c.seconds, kRate, 2)
                        : testing::WriteMp3File(path, c.seconds, kRate, 2));
        size_t from = clock.left.size();
        int32_t h = PlaySound(c.file, 0, -1, 0, 0, c.flags);
        ASSERT_GT(h, 100);
        WaitSeconds(c.wait, true);
        // The stream starts within the first turns; skip them, then no 10 ms is silent.
        from += kRate / 50;
        EXPECT_GT(clock.left.size() - from, static_cast<size_t>((c.wait - 0.1) * kRate));
        EXPECT_GT(QuietestShare(from), 0.5);
        KillAllSounds();
    }
}

}  // namespace
}  // namespace vorrik
