// The engine's waits, each through the one wait pass: they sleep between passes, keep the
// streams and the sound queue going, and wake at once for a key.
#include <functional>
#include <string>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/speech.h"
#include "engine/audio/speech_keys.h"
#include "engine/base/text.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"
#include "engine/start/game_loop.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

constexpr int kEnter = 13, kEscape = 27, kDown = 40;

class WaitPassTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DSInit();
        ASSERT_TRUE(testing::WriteOggFile(Shell.Folders.GameFolder + "music.ogg", 8));
        for (int i = 1; i <= 3; ++i)
            ASSERT_TRUE(
                testing::WriteToneFile(Shell.Folders.GameFolder + "nm" + std::to_string(i) + ".wav", 0.2));
        Def.NumberSoundFolder = "nm";
    }
    // Passes of the window's events and sleeps until input so far.
    int Passes() const { return hp->window.pumps + hp->window.waits; }
    // How often the device was told to play a sound whose name holds `part`.
    size_t PlaysOf(const std::string& part) const {
        size_t n = 0;
        for (const auto& c : hp->sound.CallsOf("play"))
            if (UCase(c.name).find(UCase(part)) != std::string::npos) ++n;
        return n;
    }
    // The virtual time at which the sound whose name holds `part` first started; -1 never.
    double StartOf(const std::string& part) const {
        for (const auto& c : hp->sound.CallsOf("play"))
            if (UCase(c.name).find(UCase(part)) != std::string::npos) return c.time;
        return -1;
    }
};

// Music streams on through every kind of wait, none of which spins a pass a millisecond.
TEST_F(WaitPassTest, EveryWaitKeepsTheStreamsFedAndSleeps) {
    struct Case {
        const char* name;
        std::function<void()> wait;
        int endKey;  // pressed after three seconds; 0: the wait ends by itself
    };
    const Case cases[] = {
        {"speech window prompt", [] { EditBox("Your name"); }, kEnter},
        {"yes or no", [] { AskYesNo(2); }, kEnter},
        {"slot chooser", [] { ChooseNumberedSlot(3); }, kEscape},
        {"interruptible timed wait", [] { WaitSeconds(10, true); }, kEnter},
        {"timed wait", [] { WaitSeconds(3, false); }, 0},
        {"queue played to its end",
         [] {
             for (int i = 0; i < 15; ++i) QueueSound("nm1.wav", 0, -1, 0);
             FlushSoundQueue(false);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KillAllSounds();
        int32_t music = PlaySound("music.ogg", 0, -1, 0, 0, 0);
        ASSERT_GT(music, 100);
        size_t plays = PlaysOf("music.ogg");
        double start = hp->clock.now;
        int passes = Passes();
        if (c.endKey) hp->window.PressAt(start + 3, c.endKey);
        c.wait();
        EXPECT_NEAR(hp->clock.now - start, 3, 0.05);
        // Never ran dry: still playing, and never started again after a gap.
        EXPECT_TRUE(IsPlaying(music));
        EXPECT_EQ(PlaysOf("music.ogg"), plays);
        // A pass a millisecond would be 3000; a stream is fed every 50 ms.
        EXPECT_LT(Passes() - passes, 150);
        Input.InMenu = false;
    }
}

// A menu at rest sleeps until a key; the key's sound starts within a few milliseconds.
TEST_F(WaitPassTest, AMenuAtRestSleepsAndHearsAKeyAtOnce) {
    double start = hp->clock.now;
    hp->window.PressAt(start + 5, kDown);
    hp->window.PressAt(start + 6, kEscape);
    int passes = Passes();
    EXPECT_EQ(ChooseNumberedSlot(3), 0);
    EXPECT_NEAR(hp->clock.now - start, 6, 0.05);
    // Idle passes of a quarter second, and a watch of the two item sounds while they play.
    EXPECT_LT(Passes() - passes, 120);
    double heard = StartOf("nm2.wav");
    EXPECT_GE(heard, start + 5);
    EXPECT_LT(heard, start + 5.03);
}

// The game at rest sleeps from one interval pass to the next; each pass still runs
// strictly after its interval, and game time leaves out no sleep as a stall.
TEST_F(WaitPassTest, TheGameAtRestSleepsBetweenItsIntervalPasses) {
    Shell.Game.GamePlayOn = true;
    Def.MonsterPassInterval = 0.3f;
    Shell.Time.LastTurnClock = static_cast<float>(ClockSeconds());
    ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
    float last = Shell.Gates.LastMonsterPassTime;
    double start = hp->clock.now;
    int turns = hp->window.pumps, runs = 0;
    while (hp->clock.now < start + 10) {
        ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
        if (Shell.Gates.LastMonsterPassTime != last) {
            float gap = Shell.Gates.LastMonsterPassTime - last;
            EXPECT_GT(gap, 0.3f);
            EXPECT_LT(gap, 0.305f);
            last = Shell.Gates.LastMonsterPassTime;
            ++runs;
        }
    }
    EXPECT_NEAR(runs, 33, 1);
    EXPECT_EQ(Shell.Time.StallOffset, 0);
    // Turns of at most 40 ms and one more for each pass, against a turn every 2 ms when
    // the loop polled.
    turns = hp->window.pumps - turns;
    EXPECT_LT(turns, 10 / 0.04 + 2 * runs);
    EXPECT_GT(turns, 10 / 0.04 - 10);
}

}  // namespace
}  // namespace vorrik
