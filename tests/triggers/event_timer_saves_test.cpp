/*
 * Round trips through a saved game for two parts of the trigger state: armed event timers and
 * weapon hit rules. Each test makes a world, fills the global Triggers, keeps a copy and saves the
 * level. It then makes a second world over the first, loads the save and compares Triggers with
 * the copy, so a value that matches must have come from the file.
 */
#include <gtest/gtest.h>

#include "data/save_world.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/save_slots.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/start/level_save.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"
#include "engine/triggers/weapon_hit_rules.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class EventTimerSaveTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Def.GameCode = "TST";
        Def.SaveSlotCount = 2;
        ReadSaveSlots();
        NewSaveRecord();
    }
};

TEST_F(EventTimerSaveTest, ASavedGameBringsBackItsArmedTimers) {
    testing::WorldMaker(5).Make(4, false);
    Input.LevelBuildingMode = false;
    // With every slot empty, the two runs below take slots 1 and 2, since arming picks the lowest
    // free slot.
    for (EventTimerSlot& t : Triggers.EventTimers) t = EventTimerSlot{};
    // Two timer rows at the end of the level's table, armed by a monster's run.
    const int32_t first = Data.TriggerCount + 1;
    Data.TriggerCount += 2;
    ResizeTriggerTable(Data.TriggerCount);
    for (int32_t row = first; row <= Data.TriggerCount; ++row) {
        TriggerRecord& t = Data.TriggerTable[row];
        t = TriggerRecord{};
        t.TriggerName = "timer" + std::to_string(row);
        t.TriggerType = 14;
        t.TriggerValue1 = 3.0 * (row - first + 1);
        // The else link names the row that runs when the timer is due, here row 1.
        t.TriggerElse = 1;
    }
    ASSERT_GE(Data.MonsterCount, 1);
    Shell.Time.GameClock = 40;
    RunTrigger(first, kSourceMonster, 1, 128);
    RunTrigger(first + 1, kSourcePlayer, 0, 0);
    const TriggerState armed = Triggers;
    // The second row's delay is 3.0 * 2 = 6 seconds, so at clock 40 it falls due at 46.
    ASSERT_EQ(armed.EventTimers[2].DueTime, 46.0f);

    Data.SaveFileName = "savegame1.dm";
    ASSERT_TRUE(SaveLevel(4, -1));
    // These counts are put back after the second world is made, so that LoadLevel runs with the
    // ones in force when the file was written.
    const int32_t weapons = Data.WeaponCount, bindings = Def.KeyBindingCount,
                  ammo = Def.AmmoTypeCount;
    testing::WorldMaker(1005).Make(4, false);
    Data.WeaponCount = weapons;
    Def.KeyBindingCount = bindings;
    Def.AmmoTypeCount = ammo;
    Data.SaveFileName = "savegame1.dm";
    Shell.Game.CurrentLevel = 4;
    LoadLevel(Shell.Game.CurrentLevel, -1);

    // Free slots are compared too, so a timer left over from the second world would show.
    for (long i = 1; i <= kEventTimerSlots; ++i) {
        const EventTimerSlot &a = Triggers.EventTimers[i], &b = armed.EventTimers[i];
        EXPECT_EQ(a.Trigger, b.Trigger) << i;
        EXPECT_EQ(a.DueTime, b.DueTime) << i;
        EXPECT_EQ(a.SourceKind, b.SourceKind) << i;
        EXPECT_EQ(a.Monster, b.Monster) << i;
        EXPECT_EQ(a.Attribute, b.Attribute) << i;
    }
    // Fixed values prove that the timer really was armed, which two equally empty slots would not.
    EXPECT_EQ(Triggers.EventTimers[1].SourceKind, kSourceMonster);
    EXPECT_EQ(Triggers.EventTimers[1].Attribute, 128);
}

TEST_F(EventTimerSaveTest, ASavedGameBringsBackItsWeaponHitRules) {
    testing::WorldMaker(5).Make(4, false);
    Input.LevelBuildingMode = false;
    SetWeaponHitRule(2, kHitRegion, 9, "CLANG.WAV", false, 0);
    SetWeaponHitRule(3, kHitPlayer, 0, "NOSOUND", true, 0);
    SetWeaponHitRule(3, kHitMonster, 4001, "", false, 1);
    SetWeaponHitRule(2, kHitRegion, 9, "DEFAULT", false, 0);  // frees slot 1
    const TriggerState entered = Triggers;

    Data.SaveFileName = "savegame1.dm";
    ASSERT_TRUE(SaveLevel(4, -1));
    const int32_t weapons = Data.WeaponCount, bindings = Def.KeyBindingCount,
                  ammo = Def.AmmoTypeCount;
    testing::WorldMaker(1005).Make(4, false);
    Data.WeaponCount = weapons;
    Def.KeyBindingCount = bindings;
    Def.AmmoTypeCount = ammo;
    Data.SaveFileName = "savegame1.dm";
    Shell.Game.CurrentLevel = 4;
    LoadLevel(Shell.Game.CurrentLevel, -1);

    // The freed slot 1 still counts, so the loop also checks that the later rules keep their
    // places.
    const int32_t count = entered.WeaponHitRuleCount;
    ASSERT_EQ(Triggers.WeaponHitRuleCount, count);
    for (int32_t i = 1; i <= count; ++i)
        EXPECT_EQ(Triggers.WeaponHitRules[i], entered.WeaponHitRules[i]) << i;
    // The last slot holds weapon 3's monster rule, stored under the negated weapon number and with
    // trigger 1 from its final argument.
    EXPECT_EQ(Triggers.WeaponHitRules[count].Weapon, -3);
    EXPECT_EQ(Triggers.WeaponHitRules[count].Trigger, 1);
}

}  // namespace
}  // namespace vorrik
