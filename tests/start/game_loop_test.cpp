#include "engine/start/game_loop.h"

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_system.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/save_slots.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/start/main_window.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using platform::EventType;

class GameLoopTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Early in the day, where a single-precision clock still resolves milliseconds.
        hp->clock.startTimeOfDay = 100;
        Shell.Game.GamePlayOn = true;
        Shell.Time.LastTurnClock = static_cast<float>(ClockSeconds());
    }
    // One game step after `seconds` of real time.
    void StepAfter(double seconds) {
        hp->clock.Sleep(seconds);
        ASSERT_EQ(GameStep(), LoopExit::Stay);
    }
};

TEST_F(GameLoopTest, LongGapsAreLeftOutOfGameTime) {
    StepAfter(0.01);
    float start = Shell.Time.GameClock;
    StepAfter(0.05);  // a short gap counts in full
    EXPECT_NEAR(Shell.Time.GameClock - start, 0.05, 1e-3);
    StepAfter(5.0);  // a pause or a menu does not
    EXPECT_NEAR(Shell.Time.GameClock - start, 0.05, 1e-3);
    StepAfter(0.069);  // just inside the limit still counts
    EXPECT_NEAR(Shell.Time.GameClock - start, 0.119, 1e-3);
    StepAfter(0.075);  // just past it does not
    EXPECT_NEAR(Shell.Time.GameClock - start, 0.119, 1e-3);
    EXPECT_NEAR(Shell.Time.StallOffset, Shell.Time.TurnClock - Shell.Time.GameClock, 1e-3);
}

TEST_F(GameLoopTest, GatesRunStrictlyAfterTheirInterval) {
    struct Case {
        float last, clock, interval;
        bool due;
    } cases[] = {
        {10, 10.5f, 0.5f, false},  // exactly the interval: not yet
        {10, 10.51f, 0.5f, true}, {10, 10, 0, false}, {10, 10.01f, 0, true}, {0, 0.3f, 0.5f, false},
    };
    for (const auto& c : cases) {
        float last = c.last;
        Shell.Time.GameClock = c.clock;
        EXPECT_EQ(GateDue(last, c.interval), c.due) << c.last << " " << c.clock;
        EXPECT_EQ(last, c.due ? c.clock : c.last);
    }
}

TEST_F(GameLoopTest, EndRequestsLeaveTheLoop) {
    Shell.Game.LevelDone = true;
    Input.InMenu = true;
    Input.MenuCurrent = 4;
    EXPECT_EQ(GameStep(), LoopExit::LevelStart);
    EXPECT_FALSE(Shell.Game.GamePlayOn);
    EXPECT_EQ(Input.MenuCurrent, 1);
    EXPECT_FALSE(Input.InMenu);

    Shell.Game.GamePlayOn = true;
    Shell.Game.GameOver = true;
    EXPECT_EQ(GameStep(), LoopExit::TitleMenu);
    EXPECT_FALSE(Shell.Game.GamePlayOn);

    Shell.Game.GamePlayOn = true;
    Shell.Game.QuitToMenu = true;
    Shell.Game.CurrentLevel = 3;
    EXPECT_EQ(GameStep(), LoopExit::TitleMenu);
    EXPECT_EQ(Shell.Game.CurrentLevel, 1);
    EXPECT_FALSE(Shell.Game.QuitToMenu);
    EXPECT_TRUE(Shell.Game.GamePlayOn);  // the next level load sets it
}

TEST_F(GameLoopTest, PausedOrStoppedGameTimeStandsStill) {
    StepAfter(0.01);
    float clock = Shell.Time.GameClock;
    Shell.Game.Paused = true;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(GameLoopTurn(), LoopExit::Stay);
    EXPECT_EQ(Shell.Time.GameClock, clock);
    Shell.Game.Paused = false;
    Shell.Game.GamePlayOn = false;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(GameLoopTurn(), LoopExit::Stay);
    EXPECT_EQ(Shell.Time.GameClock, clock);
}

TEST_F(GameLoopTest, WithoutAGameOnlyATimerDueAtThisVeryTimeFires) {
    Shell.Game.GamePlayOn = false;
    Shell.Time.GameClock = 42.5f;
    auto arm = [](long slot, float due, int trigger) {
        Triggers.EventTimers[slot].DueTime = due;
        Triggers.EventTimers[slot].Trigger = trigger;
    };
    arm(3, 40.0f, 7);   // due earlier: waits for a game to run
    arm(5, 42.5f, 8);   // due now
    arm(9, 42.5f, 9);   // due now too, but only one fires in a turn
    arm(12, 42.5f, 0);  // a free slot never fires
    EXPECT_EQ(GameLoopTurn(), LoopExit::Stay);
    EXPECT_EQ(Triggers.EventTimers[5].Trigger, 0);
    EXPECT_EQ(Triggers.EventTimers[5].DueTime, 1000000.0f);
    EXPECT_EQ(Triggers.EventTimers[9].Trigger, 9);
    EXPECT_EQ(Triggers.EventTimers[3].Trigger, 7);
    EXPECT_EQ(GameLoopTurn(), LoopExit::Stay);
    EXPECT_EQ(Triggers.EventTimers[9].Trigger, 0);
    EXPECT_EQ(Triggers.EventTimers[3].Trigger, 7);
    EXPECT_EQ(Triggers.EventTimers[12].DueTime, 42.5f);
}

TEST_F(GameLoopTest, ClosingTheWindowShutsDownAndExits) {
    Def.SaveSlotCount = 2;
    ReadSaveSlots();
    WriteAll(Shell.Folders.UserFolder + "SG7-1.dm", "orphan");
    WriteAll(Shell.Folders.UserFolder + "notes.txt", "kept");
    hp->sound.Open(false);
    Audio.SoundBufferCount = 30;
    platform::InputEvent quit;
    quit.type = EventType::Quit;
    hp->window.At(0, quit);
    EXPECT_THROW(GameLoopTurn(), platform::ProgramExit);
    EXPECT_EQ(hp->window.exitCode, 0);
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "SG7-1.dm"));
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "notes.txt"));
}

TEST_F(GameLoopTest, KeysWaitingBehindTheCloseStartNothing) {
    // Keys pressed during a wait that runs no window events (the help key, say, which
    // opens a window of its own) and then a request to end the program: the shutdown lets
    // the window's events run once, and a key run then would start what nothing ends.
    hp->window.PressAt(0.1, 'H');
    platform::InputEvent quit;
    quit.type = EventType::Quit;
    hp->window.At(0.2, quit);
    Input.LastKeyDownCode = 0;
    EXPECT_THROW(WaitSeconds(1, false), platform::ProgramExit);
    EXPECT_EQ(hp->window.exitCode, 0);
    EXPECT_EQ(Input.LastKeyDownCode, 0);
}

TEST_F(GameLoopTest, StraightAheadOnlyTheAheadEchoIsHeardOtherwiseTheSideEchoes) {
    DSInit();
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "step.wav", 0.1));
    World.StepEchoSound = "step.wav";
    Def.StepEchoVolume = -1500;
    Shell.Game.GamePlayOn = false;
    struct Case {
        float walkingAngle;
        std::vector<int> pans;  // of the echoes heard, in order
    } cases[] = {
        {0, {0}},              // straight ahead
        {180, {-4000, 4000}},  // backward
        {90, {-4000, 4000}},   // a side step
        {-90, {-4000, 4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walkingAngle);
        World.StepAngleOffset = c.walkingAngle;
        float now = static_cast<float>(ClockSeconds());
        Shell.Turn.StepEchoDueLeft = Shell.Turn.StepEchoDueRight = Shell.Turn.StepEchoDueAhead =
            now;
        std::size_t before = hp->sound.calls.size();
        for (int i = 0; i < 5; ++i) ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
        std::vector<int> pans;
        for (std::size_t i = before; i < hp->sound.calls.size(); ++i)
            if (hp->sound.calls[i].op == "play") pans.push_back(hp->sound.calls[i].pan);
        EXPECT_EQ(pans, c.pans);
        // The echoes not served stay due for a later step.
        EXPECT_EQ(Shell.Turn.StepEchoDueAhead == 0, c.walkingAngle == 0);
        EXPECT_EQ(Shell.Turn.StepEchoDueLeft == 0, c.walkingAngle != 0);
    }
}

}  // namespace
}  // namespace vorrik
