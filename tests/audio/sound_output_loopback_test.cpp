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
    // Levels of the left and right sides in decibels against the tone's own level.
    std::pair<double, double> SideLevels() {
        device.Render(2048);
        auto s = device.Render(8192);
        double l = 0, r = 0;
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            l += s[i] * s[i];
            r += s[i + 1] * s[i + 1];
        }
        const double tone = 8000.0 / 32768 / std::sqrt(2.0);
        auto db = [&](double sum) {
            return 20 * std::log10(std::sqrt(sum / (s.size() / 2)) / tone + 1e-9);
        };
        return {db(l), db(r)};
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

// A flat sound keeps its side whatever the surround choice: the near side at full level,
// the far side lowered by the pan in hundredths of a decibel, mono and stereo alike.
TEST_F(SoundOutputLoopbackTest, FlatPansKeepTheirSideAndLevelWithSurroundOffAndOn) {
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "duo.wav", 1, 44100, 2));
    const int pans[] = {0, -600, 600, -1500, 1500, -4000, 4000, 10000, -10000};
    for (int surround : {1, 3}) {
        Audio.SurroundSoundOption = surround;
        ApplySurroundSetting();
        ASSERT_EQ(device.HrtfActive(), surround == 3);
        for (const char* name : {"hum.wav", "duo.wav"}) {
            for (int pan : pans) {
                KillAllSounds();
                ASSERT_NE(PlaySound(name, 0, -1, pan, 0, PlayLoop), 0);
                auto [left, right] = SideLevels();
                double nearSide = pan > 0 ? right : left, farSide = pan > 0 ? left : right;
                SCOPED_TRACE(::testing::Message()
                             << "surround " << surround << " " << name << " pan " << pan);
                EXPECT_NEAR(nearSide, 0, 0.3);
                if (std::abs(pan) >= 10000)
                    EXPECT_LT(farSide, -60);
                else
                    EXPECT_NEAR(farSide, -std::abs(pan) / 100.0, 0.3);
            }
        }
    }
}

}  // namespace
}  // namespace vorrik
