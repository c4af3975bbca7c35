// Delayed chains (event timers) that save or change the level: what the next level starts
// with, and what a re-entry save keeps of the chain that wrote it.
#include <gtest/gtest.h>

#include <string>

#include "../data/level_fixtures.h"
#include "engine/data/data_state.h"
#include "engine/shell/shell_state.h"
#include "engine/start/game_loop.h"
#include "engine/triggers/event_timers.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"
#include "triggers/trigger_fixture.h"

namespace vorrik {
namespace {

using testing::CalcRow;
using testing::Level3Text;
using testing::Linked;
using testing::TriggerRow;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Level 3's file as level 4, whose start chain writes the run's triggering monster and
// object (system variables 262 and 263) to variables 5 and 6.
std::string Level4Text() {
    std::string text = Replaced(Level3Text(), "5,6,90,2.5,1.5,3,2,0,0", "5,6,90,2.5,1.5,4,2,0,0");
    const std::size_t from = text.find(" 3 \r\n1,5,3001");
    const std::string startLabel = "\"Start\"\r\n";
    const std::size_t to = text.find(startLabel + "\"Key1\"");
    const std::string rows =
        " 2 \r\n"
        "27,0,0,5,0,262,\"Ctx2\",\"\",\"=\",\"\",\" \",\"\",\"Ctx1\",2,0\r\n"
        "27,0,0,6,0,263,\"\",\"\",\"=\",\"\",\" \",\"\",\"Ctx2\",0,0\r\n"
        "\"Ctx1\"\r\n";
    return text.replace(from, to + startLabel.size() - from, rows);
}

class DelayedChainTest : public testing::LevelLoadTest {
  protected:
    void SetUp() override {
        LevelLoadTest::SetUp();
        InstallLevel(3, Level3Text());
        InstallLevel(4, Level4Text());
        Load(3, 0);
    }
    int32_t Add(TriggerRecord t) {
        Data.TriggerCount += 1;
        Data.TriggerTable.Resize(Data.TriggerCount);
        Data.TriggerTable[Data.TriggerCount] = std::move(t);
        return Data.TriggerCount;
    }
    Variant& Var(int32_t n) { return Triggers.ScriptVariables[n]; }
};

// A delayed chain of monster 2 and object 3 changes the level: the new level's start chain,
// and a chain the player sets off there later, have no triggering monster or object.
TEST_F(DelayedChainTest, ALevelLoadedByADelayedChainStartsWithNoTriggeringContext) {
    struct Case {
        const char* what;
        void (*fire)();
    };
    for (const Case& c : {Case{"the pass during play",
                               [] {
                                   Shell.Time.GameClock = 10;
                                   FireDueEventTimers();
                               }},
                          Case{"the turn while no game runs", [] {
                                   Shell.Time.GameClock = 1;
                                   FireEventTimerAtGameClock();
                               }}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        Triggers.EventTimers[1] = {.DueTime = 1,
                                   .Trigger = Add(TriggerRow(9, 4, -1)),
                                   .SourceKind = kSourceMonster,
                                   .Monster = 2,
                                   .Object = 3};
        c.fire();
        ASSERT_EQ(Shell.Game.CurrentLevel, 4);
        EXPECT_EQ(Var(5), Variant::Integer(0));
        EXPECT_EQ(Var(6), Variant::Integer(0));
        EXPECT_EQ(Triggers.CurrentMonster, 0);
        EXPECT_EQ(Triggers.CurrentObject, 0);
        Var(5) = Var(6) = Variant();
        RunTrigger(Data.LevelStartTrigger, kSourcePlayer, 0, 0);
        EXPECT_EQ(Var(5), Variant::Integer(0));
        EXPECT_EQ(Var(6), Variant::Integer(0));
    }
}

// "SAVELEVEL REENTRY" and "CHANGELEVEL 4" from a timer: coming back to level 3 finds the
// timer spent, so its chain does not run again and throw the player out.
TEST_F(DelayedChainTest, AReentrySaveWrittenByADelayedChainDoesNotRunItAgain) {
    const int32_t count = Add(CalcRow(1, "+", 1));
    const int32_t save = Add(TriggerRow(42));
    const int32_t leave = Add(TriggerRow(9, 4, -1));
    Data.TriggerTable[count].TriggerNext = save;
    Data.TriggerTable[save].TriggerNext = leave;
    Shell.Time.GameClock = 0;
    RunTrigger(Add(Linked(TriggerRow(14, 1, 0), 0, count)), kSourcePlayer, 0, 0);
    Shell.Time.GameClock = 2;
    FireDueEventTimers();
    ASSERT_EQ(Shell.Game.CurrentLevel, 4);
    EXPECT_EQ(Var(1), Variant::Single(1));

    TriggerRecord back = TriggerRow(9, 3, -1);
    back.TriggerText1 = "1";
    RunTrigger(Add(back), kSourcePlayer, 0, 0);
    ASSERT_EQ(Shell.Game.CurrentLevel, 3);
    for (long i = 1; i <= kEventTimerSlots; ++i)
        EXPECT_EQ(Triggers.EventTimers[i].Trigger, 0) << "slot " << i;
    Shell.Time.GameClock += 100;
    FireDueEventTimers();
    EXPECT_EQ(Shell.Game.CurrentLevel, 3);
    EXPECT_EQ(Var(1), Variant::Single(1));
}

}  // namespace
}  // namespace vorrik
