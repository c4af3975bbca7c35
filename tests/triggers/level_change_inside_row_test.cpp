// A level loaded while a row is still at work (a chain that a blast, a key or a timer
// started changes the level): the row keeps no hold on the old trigger table, and the run
// that the row belongs to ends with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../data/level_fixtures.h"
#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/triggers/event_timers.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"
#include "triggers/trigger_fixture.h"

namespace vorrik {
namespace {

using testing::CalcRow;
using testing::Level3Text;
using testing::LevelLoadTest;
using testing::TriggerRow;

constexpr int kKeyK = 75;
constexpr int32_t kScriptKey1 = 100;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Level 3's file as level 4 with a long chain in place of its rows: row 1 starts the level
// (variable 9 counts its starts); rows 2 to 200 each add 1 to variable 7 and lead to the
// next. Big enough that loading it moves the trigger table to new memory.
std::string Level4WithLongChain() {
    std::string text = Replaced(Level3Text(), "5,6,90,2.5,1.5,3,2,0,0", "5,6,90,2.5,1.5,4,2,0,0");
    const std::size_t from = text.find(" 3 \r\n1,5,3001");
    const std::size_t to = text.find("\"Start\"\r\n\"Key1\"");
    std::string rows = " 200 \r\n27,0,0,9,1,0,\"\",\"\",\"+\",\"\",\" \",\"\",\"Start\",0,0\r\n";
    for (int i = 2; i <= 200; ++i)
        rows += "27,0,0,7,1,0,\"\",\"\",\"+\",\"\",\" \",\"\",\"R" + std::to_string(i) + "\"," +
                std::to_string(i < 200 ? i + 1 : 0) + ",0\r\n";
    return text.replace(from, to - from, rows);
}

class LevelChangeInsideRowTest : public LevelLoadTest {
  protected:
    void SetUp() override {
        LevelLoadTest::SetUp();
        Up.SaveLevel = [](int32_t, int32_t) { return true; };
        DSInit();
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "bell.wav", 0.5));
        InstallLevel(3, Level3Text());
        InstallLevel(4, Level4WithLongChain());
        Load(3, 0);
        World.HitPoints = 100;
        World.MaxHitPoints = 100;
    }
    int32_t Add(TriggerRecord t) {
        Data.TriggerCount += 1;
        Data.TriggerTable.Resize(Data.TriggerCount);
        Data.TriggerTable[Data.TriggerCount] = std::move(t);
        return Data.TriggerCount;
    }
    // CHANGELEVEL 4, the player staying where the level puts the player.
    int32_t AddChangeToLevel4() { return Add(TriggerRow(9, 4, -1)); }
    // Variable 8 counts the rows of the old level that run after the row under test.
    int32_t AddCounter() { return Add(CalcRow(8, "+", 1)); }
    // What holds after the row under test ran in a run of level 3 and a nested chain
    // loaded level 4: level 4's start chain ran, and then neither the old level's next row
    // nor the rows of the new table that the old row's number leads to.
    void ExpectTheRunEnded() {
        EXPECT_EQ(Shell.Game.CurrentLevel, 4);
        EXPECT_TRUE(Triggers.ScriptVariables[8].IsEmpty());
        EXPECT_EQ(Triggers.ScriptVariables[9], Variant::Single(1));  // level 4 started
        EXPECT_TRUE(Triggers.ScriptVariables[7].IsEmpty());
    }
};

// DESTROYALL: the blast's hurt chain changes the level before the monsters and the objects
// are blasted; the blast stays in the old level.
TEST_F(LevelChangeInsideRowTest, DestroyAllWhoseBlastChangesTheLevel) {
    Load(4, 0);
    std::vector<int32_t> monstersOf4;
    for (int32_t m = 1; m <= Data.MonsterCount; ++m)
        monstersOf4.push_back(Data.MonsterTable[m].HitPoints);
    Load(3, 0);
    World.HitPoints = World.MaxHitPoints = 10000;
    Data.PlayerHitTrigger = AddChangeToLevel4();
    const int32_t blast = Add(TriggerRow(19, 5, 100));  // radius 5, damage 100, at the player
    Data.TriggerTable[blast].TriggerNext = AddCounter();
    Triggers.ScriptVariables[9] = Variant();
    RunTrigger(blast, kSourcePlayer, 0, 0);
    ExpectTheRunEnded();
    for (int32_t m = 1; m <= Data.MonsterCount; ++m)
        EXPECT_EQ(Data.MonsterTable[m].HitPoints, monstersOf4[m - 1]) << m;
}

// SOUNDROUTINE WAITINTERRUPT: the key that ends the wait runs a chain that changes the level.
TEST_F(LevelChangeInsideRowTest, WaitInterruptWhoseKeyChangesTheLevel) {
    Def.KeyBindingCount = 1;
    Def.KeyBindings[1].KeyBindingRef = kScriptKey1;
    Def.KeyBindings[1].KeyBindingKeyCode = kKeyK;
    Def.KeyBindings[1].KeyBindingShift = 0;
    Data.KeystrokeTrigger[1] = AddChangeToLevel4();
    Audio.SoundChannels[2] = PlaySound("bell.wav", 0, -1, 0, 0, 0);
    TriggerRecord wait = TriggerRow(23, 2);
    wait.TriggerText3 = "9";
    const int32_t row = Add(wait);
    Data.TriggerTable[row].TriggerNext = AddCounter();
    hp->window.PressAt(hp->clock.now + 0.1, kKeyK);
    RunTrigger(row, kSourcePlayer, 0, 0);
    ExpectTheRunEnded();
    EXPECT_EQ(Triggers.Result, kKeyK);
}

// A row whose nested chain changed the level takes no link: neither its own next row of the
// old level nor the row of the same number in the new table runs.
TEST_F(LevelChangeInsideRowTest, TheOuterRunEndsAfterANestedLevelChange) {
    Data.KeystrokeTrigger[1] = AddChangeToLevel4();
    TriggerRecord key = TriggerRow(10, kScriptKey1);  // EXECUTEKEYSTROKE: script key 1
    const int32_t row = Add(key);
    ASSERT_LE(row, 200);  // the new level has a row of this number, linked onwards
    Data.TriggerTable[row].TriggerNext = AddCounter();
    RunTrigger(row, kSourcePlayer, 0, 0);
    ExpectTheRunEnded();
}

// The event-timer pass stops when a chain loaded a level, even the level in play: the
// slots restored from the re-entry save stay armed and wait for the next pass.
TEST_F(LevelChangeInsideRowTest, TheTimerPassStopsAfterALoadOfTheSameLevel) {
    Data.SaveSlotId[0] = 5;
    Data.SaveNumbers[0][3] = 12;
    std::string save = testing::ReentryText();
    save = Replaced(save, "1000000,0,0,0,0,0", "1.5,1,5,0,0,0");
    save = Replaced(save, "1000000,0,0,0,0,0", "1.5,2,5,0,0,0");
    InstallSave("SG5-12.dm", save);
    TriggerRecord reentry = TriggerRow(9, 3, -1);
    reentry.TriggerText1 = "1";
    Triggers.EventTimers[1].DueTime = 1;
    Triggers.EventTimers[1].Trigger = Add(reentry);
    Triggers.EventTimers[1].SourceKind = kSourcePlayer;
    Shell.Time.GameClock = 10;
    FireDueEventTimers();
    EXPECT_EQ(Shell.Game.CurrentLevel, 3);
    EXPECT_EQ(Triggers.EventTimers[1].Trigger, 1);
    EXPECT_EQ(Triggers.EventTimers[2].Trigger, 2);
}

}  // namespace
}  // namespace vorrik
