#include "engine/triggers/event_timers.h"

#include <gtest/gtest.h>

#include "engine/data/definition.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/start/game_loop.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

using testing::CalcRow;
using testing::IfRow;
using testing::Linked;
using testing::TriggerRow;

constexpr int kSpace = 32;

class EventTimerTest : public testing::TriggerTest {
  protected:
    // A timer row: arms `target` after `delay` seconds and goes on at `next`.
    int32_t AddTimer(double delay, int32_t next, int32_t target) {
        return Add(Linked(TriggerRow(14, delay, 0), next, target));
    }
    void FireAt(float clock) {
        Shell.Time.GameClock = clock;
        FireDueEventTimers();
    }
    const EventTimerSlot& Slot(long i) { return Triggers.EventTimers[i]; }
    int BusySlots() {
        int n = 0;
        for (const EventTimerSlot& t : Triggers.EventTimers) n += t.Trigger != 0;
        return n;
    }
};

TEST_F(EventTimerTest, ArmedChainFiresStrictlyAfterItsDueTimeWithTheArmingContext) {
    const int32_t monster = AddMonster(2, 2);
    AddTimer(2, 2, 3);
    Add(CalcRow(1, "+", 1));                    // 2: the chain goes on at once
    Add(Linked(IfRow(262, "=_", monster), 4));  // 3: the delayed chain, for the same monster
    Add(CalcRow(2, "+", 1));
    Shell.Time.GameClock = 10;
    RunTrigger(1, kSourceMonster, monster, 64);
    EXPECT_EQ(Var(1), Variant::Single(1));
    const EventTimerSlot& t = Slot(1);
    EXPECT_EQ(t.DueTime, 12.0f);
    EXPECT_EQ(t.Trigger, 3);
    EXPECT_EQ(t.SourceKind, kSourceMonster);
    EXPECT_EQ(t.Monster, monster);
    EXPECT_EQ(t.Attribute, 64);

    FireAt(12.0f);  // due, not past due
    EXPECT_TRUE(Var(2).IsEmpty());
    EXPECT_EQ(Slot(1).Trigger, 3);
    FireAt(12.01f);
    EXPECT_EQ(Var(2), Variant::Single(1));
    EXPECT_EQ(Slot(1).Trigger, 0);
    EXPECT_EQ(Slot(1).DueTime, 1000000.0f);
    EXPECT_EQ(Triggers.CurrentMonster, 0);
    FireAt(20);
    EXPECT_EQ(Var(2), Variant::Single(1));  // fired once
}

TEST_F(EventTimerTest, TheGameLoopFiresTimersOnItsIntervalAndNotWhilePaused) {
    hp->clock.startTimeOfDay = 100;  // where a single-precision clock resolves milliseconds
    Shell.Game.GamePlayOn = true;
    Shell.Time.LastTurnClock = static_cast<float>(ClockSeconds());
    auto stepFor = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.01) {
            hp->clock.Sleep(0.01);
            if (Shell.Game.Paused) continue;
            ASSERT_EQ(GameStep(), LoopExit::Stay);
            if (Var(2).IsEmpty()) continue;
            return;
        }
    };
    stepFor(0.2);
    AddTimer(1, 0, 2);
    Add(CalcRow(2, "+", 1));
    RunTrigger(1, kSourcePlayer, 0, 0);
    const float due = Slot(1).DueTime;
    Shell.Game.Paused = true;  // paused play: the game clock and the timer stand still
    stepFor(3);
    EXPECT_TRUE(Var(2).IsEmpty());
    Shell.Game.Paused = false;
    stepFor(3);
    ASSERT_EQ(Var(2), Variant::Single(1));
    EXPECT_GT(Shell.Time.GameClock, due);
    EXPECT_LE(Shell.Time.GameClock, due + Def.EventTimerInterval + 0.02f);
    EXPECT_EQ(Slot(1).Trigger, 0);
}

TEST_F(EventTimerTest, RowWithOnlyANextLinkArmsThatRowAndEndsTheChain) {
    Add(Linked(TriggerRow(14, 0, 0), 2));
    Add(CalcRow(1, "+", 1));
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_TRUE(Var(1).IsEmpty());
    EXPECT_EQ(Data.TriggerTable[1].TriggerElse, 2);
    EXPECT_EQ(Data.TriggerTable[1].TriggerNext, 0);
    EXPECT_EQ(Slot(1).Trigger, 2);
    FireAt(0.001f);  // delay 0: the next pass
    EXPECT_EQ(Var(1), Variant::Single(1));
}

TEST_F(EventTimerTest, TheTwentyFirstTimerIsDroppedAndFreedSlotsAreTakenLowestFirst) {
    Settings.DeveloperMode = true;
    AddTimer(5, 0, 2);
    Add(CalcRow(1, "+", 1));
    for (int i = 0; i < 20; ++i) RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(BusySlots(), 20);
    EXPECT_TRUE(Boxes().empty());
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(BusySlots(), 20);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Insufficient Event timers. Check the Timer stack for the problem.");
    EXPECT_EQ(Boxes()[0].title, "Error.");

    Triggers.EventTimers[3] = EventTimerSlot{};
    Shell.Time.GameClock = 1;
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Slot(3).DueTime, 6.0f);
    EXPECT_EQ(Slot(3).Trigger, 2);
}

TEST_F(EventTimerTest, ADelayThatIsNoNumberArmsNothing) {
    Settings.DeveloperMode = true;
    Var(7) = "soon";
    AddTimer(-7, 0, 2);
    Add(CalcRow(1, "+", 1));
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(BusySlots(), 0);
    EXPECT_EQ(Boxes().size(), 1u);  // the failing step's report
    FireAt(2000000);
    EXPECT_TRUE(Var(1).IsEmpty());
}

// Only a level load stops the pass (see level_change_inside_row_test.cpp): a chain that
// writes the level number loads nothing, so its slot is freed and the pass goes on.
TEST_F(EventTimerTest, AChainThatOnlyWritesTheLevelNumberKeepsThePassGoing) {
    Shell.Game.CurrentLevel = 3;
    AddTimer(1, 0, 2);
    Add(CalcRow(261, "+", 1));  // 2: the level number changes
    AddTimer(1, 0, 4);
    Add(CalcRow(1, "+", 1));  // 4
    RunTrigger(1, kSourcePlayer, 0, 0);
    RunTrigger(3, kSourcePlayer, 0, 0);
    FireAt(5);
    FireAt(6);
    EXPECT_EQ(Shell.Game.CurrentLevel, 4);  // once: the slot did not fire again
    EXPECT_EQ(Var(1), Variant::Single(1));
    EXPECT_EQ(BusySlots(), 0);
}

// A countdown that a chain clears and starts again, and a timer that arms itself anew:
// each goes on firing, one slot busy at a time, and the slot that fired is free once its
// chain has run.
TEST_F(EventTimerTest, ClearedAndRestartedAndSelfRepeatingTimersKeepFiring) {
    struct Case {
        const char* what;
        bool clears;
    };
    for (const Case& c : {Case{"cleared and restarted", true}, Case{"self-repeating", false}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        // 1: CLEARALLEVENTTIMERS (or nothing); 2: counts; 3: arms row 1 in 1 second.
        Add(Linked(c.clears ? TriggerRow(40, 14) : CalcRow(2, "+", 0), 2));
        Add(Linked(CalcRow(1, "+", 1), 3));
        AddTimer(1, 0, 1);
        Shell.Time.GameClock = 0;
        RunTrigger(3, kSourcePlayer, 0, 0);
        for (int run = 1; run <= 3; ++run) {
            FireAt(2.0f * static_cast<float>(run));
            EXPECT_EQ(Var(1), Variant::Single(run));
            ASSERT_EQ(BusySlots(), 1);
        }
    }
}

// A wait row whose delay is no number waits nothing, but its links are still put right.
TEST_F(EventTimerTest, AWaitWhoseDelayIsNoNumberStillMovesItsLinks) {
    Var(7) = "soon";
    Add(Linked(TriggerRow(14, -7, 1), 0, 2));
    Add(CalcRow(1, "+", 1));
    const double start = hp->clock.now;
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Data.TriggerTable[1].TriggerNext, 2);
    EXPECT_EQ(Data.TriggerTable[1].TriggerElse, 0);
    EXPECT_EQ(Var(1), Variant::Single(1));
    EXPECT_LT(hp->clock.now - start, 0.01);
}

TEST_F(EventTimerTest, WaitRowsHoldTheRunAndAKeyEndsAnInterruptibleOne) {
    Triggers.Result = 9;
    Add(Linked(TriggerRow(14, 2, 1), 0, 2));  // its continuation moves into the next link
    Add(CalcRow(1, "+", 1));
    double start = hp->clock.now;
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_NEAR(hp->clock.now - start, 2, 0.05);
    EXPECT_EQ(Var(1), Variant::Single(1));
    EXPECT_EQ(Data.TriggerTable[1].TriggerNext, 2);
    EXPECT_EQ(Triggers.Result, 9);

    Data.TriggerTable[1].TriggerValue1 = 5.0;
    Data.TriggerTable[1].TriggerValue2 = 2.0;
    start = hp->clock.now;
    hp->window.PressAt(start + 1, kSpace);
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_NEAR(hp->clock.now - start, 1, 0.05);
    EXPECT_EQ(Triggers.Result, kSpace);
    EXPECT_EQ(Var(1), Variant::Single(2));

    start = hp->clock.now;
    RunTrigger(1, kSourcePlayer, 0, 0);  // no key: the full wait, and no key code
    EXPECT_NEAR(hp->clock.now - start, 5, 0.05);
    EXPECT_EQ(Triggers.Result, 0);
}

}  // namespace
}  // namespace vorrik
