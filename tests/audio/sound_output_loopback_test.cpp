// The engine's sound calls heard through the real OpenAL backend on a loopback device.
#include <cmath>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/data/definition.h"
#include "engine/platform/openal_sound_device.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class LoopbackDevice : public platform::OpenAlSoundDevice {
  public:
    bool Open(bool hrtf) override { return OpenLoopback(44100, hrtf); }
};

class SoundOutputLoopbackTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Platform p = platform::Plat();
        p.sound = &device;
        platform::Install(p);
        DSInit();
        ASSERT_TRUE(device.IsOpen());
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "hum.wav", 1, 44100));
    }
    void TearDown() override {
        device.Close();
        EngineTest::TearDown();
    }
    // Left-to-right level difference in decibels, after the device's fade of a change.
    double LeftOverRight() {
        device.Render(2048);
        auto s = device.Render(8192);
        double l = 0, r = 0;
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            l += s[i] * s[i];
            r += s[i + 1] * s[i + 1];
        }
        return 10 * std::log10((l + 1e-12) / (r + 1e-12));
    }
    double Level() {
        device.Render(2048);
        auto s = device.Render(8192);
        double sum = 0;
        for (float x : s) sum += x * x;
        return std::sqrt(sum / s.size());
    }
    LoopbackDevice device;
};

TEST_F(SoundOutputLoopbackTest, MapPlacesAreHeardOnTheRightSide) {
    ListenerPosition(5, 5, 0);
    struct Case {
        float facing, x, y;
        int side;  // +1 left louder, -1 right louder
    };
    const Case cases[] = {
        {90, 4, 5, +1},   // facing north, a sound to the west
        {90, 6, 5, -1},   // to the east
        {0, 5, 6, +1},    // facing east, a sound to the north
        {0, 5, 4, -1},    // to the south
        {270, 6, 5, +1},  // facing south, a sound to the east
    };
    for (const Case& c : cases) {
        KillAllSounds();
        ListenerOrientation(c.facing);
        Audio.SoundX = c.x;
        Audio.SoundY = c.y;
        ASSERT_NE(PlaySound("hum.wav", 0, -1, 0, 0, Play3D | PlayLoop), 0);
        EXPECT_GT(LeftOverRight() * c.side, 3) << c.facing << " " << c.x << "," << c.y;
    }
}

TEST_F(SoundOutputLoopbackTest, PanAndVolumeOfAFlatSound) {
    int h = PlaySound("hum.wav", 0, -1, -3000, 0, PlayLoop);
    ASSERT_NE(h, 0);
    EXPECT_GT(LeftOverRight(), 3);
    int32_t pan = 3000;
    SetPan(h, pan);
    EXPECT_LT(LeftOverRight(), -3);
    double full = Level();
    SetVolume(h, -600);
    EXPECT_NEAR(Level() / full, 0.501, 0.01);
    StopPlay(h);
    EXPECT_LT(Level(), 1e-4);
}

}  // namespace
}  // namespace vorrik
