#include <gtest/gtest.h>

#include <string>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/level_write.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/turning.h"
#include "engine/world/world_state.h"
#include "level_fixtures.h"

namespace vorrik {
namespace {

using testing::AddLevelTail;
using testing::AddMapLines;
using testing::LevelLoadTest;
using testing::N;
using testing::PlainText;

using testing::FullSave;

TEST_F(LevelLoadTest, FullSavedGameRestoresThePlayerAndTheLevel) {
    InstallSave("savegame1.dm", FullSave{}.Text());
    Def.KeyBindingCount = 3;
    Load(5, -1);

    EXPECT_EQ(Shell.Game.CurrentLevel, 7);  // the header's level, unchecked for a full save
    EXPECT_EQ(World.HitPoints, 80);
    EXPECT_EQ(World.CurrentWeapon, 3);
    EXPECT_EQ(Data.CurrentArmour, 1);
    EXPECT_EQ(World.ObjectLocatorOn, -1);
    EXPECT_EQ(World.BatteryCharge, 900);
    EXPECT_TRUE(World.ScopeOn);
    EXPECT_EQ(World.Points, 1234);
    EXPECT_NEAR(Shell.Time.GameClock, 500.5, 0.01);  // game time goes on from the save
    EXPECT_EQ(World.AimDistance, 5.5f);
    EXPECT_EQ(Data.NoHighScore, -1);
    EXPECT_EQ(Def.StepEchoVolume, -2000);
    EXPECT_EQ(World.GroundHeight, 0.25f);
    EXPECT_EQ(Data.CollectedItemCounts[4], 44);
    EXPECT_EQ(Def.KeyBindings[1].KeyBindingDisabled, -1);
    EXPECT_EQ(Def.KeyBindings[2].KeyBindingDisabled, 0);
    EXPECT_EQ(World.WeaponCarried[1], -1);
    EXPECT_EQ(World.WeaponCarried[2], 0);
    EXPECT_EQ(World.AmmoCounts[2], 12);
    EXPECT_EQ(Data.WireColours[8], 1);
    EXPECT_EQ(Data.ItemScatterTable[8][3], 83);
    EXPECT_EQ(Data.LevelItemQuota[3], 53);  // from the level argument, 5
    EXPECT_EQ(Data.LevelStartArmour, 1);
    EXPECT_EQ(Data.MarkerCount, 2);
    EXPECT_EQ(Data.MarkerX[2], 4);
    const EventTimerSlot& timer = Triggers.EventTimers[1];
    EXPECT_EQ(timer.DueTime, 520.5f);
    EXPECT_EQ(timer.SourceKind, 5);
    EXPECT_EQ(timer.Attribute, 64);
    EXPECT_EQ(Triggers.EventTimers[2].Trigger, 0);
    EXPECT_EQ(World.TimedObject[1], 1);
    EXPECT_EQ(World.TimedObjectTime[1], 530);
    ASSERT_EQ(Triggers.WeaponHitRuleCount, 1);
    EXPECT_EQ(Triggers.WeaponHitRules[1].TargetNumber, 7001);
    EXPECT_EQ(Triggers.WeaponHitRules[1].Sound, "NOSOUND");
    EXPECT_EQ(Data.StoredPointX[3], 4.5f);

    EXPECT_EQ(World.DirectionFacing, 180);
    EXPECT_EQ(World.PlayerZ, 0.5f);
    const MonsterRecord& orc = Data.MonsterTable[1];
    EXPECT_EQ(orc.MonsterId, 7001);
    EXPECT_EQ(orc.LastHitPoints, 40);
    EXPECT_EQ(orc.Direction, 270);
    EXPECT_EQ(orc.Work2, 2.5f);
    EXPECT_EQ(orc.TriggerName, " 7 Orc");  // saved labels carry their prefix already
    const ObjectRecord& key = Data.ObjectTable[1];
    EXPECT_EQ(key.ObjectId, 7001);
    EXPECT_EQ(key.LocatorFocus, -1);
    EXPECT_EQ(key.Work1, 3);
    EXPECT_EQ(Data.TriggerTable[1].TriggerName, " 7 KeyTrig");

    EXPECT_EQ(Triggers.ScriptVariables[1], Variant::Integer(5));
    EXPECT_EQ(Triggers.ScriptVariables[2], Variant("text"));
    EXPECT_EQ(Triggers.ScriptVariables[3], Variant());
    EXPECT_EQ(Triggers.ScriptVariables[4], Variant::Boolean(true));
    EXPECT_EQ(Data.LevelResumeLabel, " 7 Resume");
    EXPECT_EQ(Data.RegionTable[26].RegionName, "Region 26");
}

// A saved game written before the kinds were kept holds plain numbers: each loads as the
// kind its text is written in now, a short decimal as the single a script's literal is.
TEST_F(LevelLoadTest, AnOlderSavesPlainNumbersLoad) {
    std::string text = FullSave{}.Text();
    const std::string variables = "\r\n5\r\n\"text\"\r\n\r\n#TRUE#\r\n";
    const std::size_t at = text.find(variables);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, variables.size(), "\r\n0.1\r\n2.7\r\n0.3333333333333333\r\n3000000000\r\n");
    InstallSave("savegame1.dm", text);
    Def.KeyBindingCount = 3;
    Load(5, -1);
    EXPECT_EQ(Triggers.ScriptVariables[1], Variant::Single(0.1f));
    EXPECT_EQ(Triggers.ScriptVariables[2], Variant::Single(2.7f));
    EXPECT_EQ(Triggers.ScriptVariables[3], Variant(1.0 / 3));
    EXPECT_EQ(Triggers.ScriptVariables[4], Variant(3e9));
}

// What follows the record sections of a full save written now, in a world without
// monsters, objects or trigger rows: the script variables first.
std::string AfterTheRecords(int32_t level) {
    LevelWriter w;
    WriteLevelSections(w, level, -1);
    const std::string counts = " 0 \r\n 0 \r\n 0 \r\n";
    const std::size_t at = w.Text().find(counts);
    return at == std::string::npos ? std::string() : w.Text().substr(at + counts.size());
}

TEST_F(LevelLoadTest, VariablesNeverSetAreWrittenAsEmptyLinesAndReadBackAsRead) {
    std::string empties(999 * 2, ' ');
    for (std::size_t i = 0; i < empties.size(); i += 2) empties.replace(i, 2, "\r\n");
    // A new game: nothing set but variable 1.
    Triggers.ScriptVariables[1] = Variant::Integer(5);
    EXPECT_TRUE(AfterTheRecords(1).starts_with("5\r\n" + empties + "\"\"\r\n"));

    // A saved game's empty line and Boolean go back as they were read.
    InstallSave("savegame1.dm", FullSave{}.Text());
    Def.KeyBindingCount = 3;
    Load(5, -1);
    EXPECT_EQ(Triggers.ScriptVariables[3], Variant());
    LevelWriter w;
    WriteLevelSections(w, Shell.Game.CurrentLevel, -1);
    EXPECT_NE(w.Text().find("\r\n5\r\n\"text\"\r\n\r\n#TRUE#\r\n\r\n\r\n"), std::string::npos);
    // A variable changed since the load is written as it now stands.
    Triggers.ScriptVariables[4] = Variant("new");
    LevelWriter changed;
    WriteLevelSections(changed, Shell.Game.CurrentLevel, -1);
    EXPECT_NE(changed.Text().find("\r\n\"text\"\r\n\r\n\"new\"\r\n"), std::string::npos);
}

TEST_F(LevelLoadTest, OlderQelSaveRetriesWithEightyKeyRows) {
    // A version-1003 save has no row counts: the engine's own apply, and for this game the
    // first reading takes 82 key rows where the file holds 80.
    Def.GameCode = "Qel";
    Def.KeyBindingCount = 200;
    Def.AmmoTypeCount = 2;
    FullSave save;
    save.version = "1003";
    save.rowCountLine = false;
    save.keyRows = 80;
    save.weaponRows = 30;
    InstallSave("savegame2.dm", save.Text());
    Load(7, -1);
    EXPECT_EQ(Def.KeyBindings[79].KeyBindingDisabled, -1);
    EXPECT_EQ(Def.KeyBindings[81].KeyBindingDisabled, 0);
    EXPECT_EQ(World.WeaponCarried[29], -1);
    EXPECT_EQ(World.AmmoCounts[2], 12);
    EXPECT_EQ(Data.MarkerCount, 2);
    EXPECT_EQ(Data.MonsterTable[1].MonsterId, 7001);
}

using testing::ReentryText;

// The world of level 2 as the player leaves it, carrying two objects in rows 4 and 9: a key
// from level 2 and a gem picked up on level 3.
void LeaveLevel2WithInventory() {
    Data.ObjectCount = 9;
    ResizeObjectTable(9);
    for (int32_t i = 1; i <= 9; ++i) {
        Data.ObjectTable[i].ObjectType = 3;
        Data.ObjectTable[i].Name = "Old " + N(i);
    }
    auto carry = [](int32_t row, const char* name, const char* trigger) {
        ObjectRecord& o = Data.ObjectTable[row];
        o.Name = name;
        o.ObjectType = 5;
        o.Attributes = 512;
        o.TriggerName = trigger;
        o.MonsterNumber = 4;
    };
    carry(4, "Key", " 2 Key4");
    carry(9, "Gem", " 3 Gem");
    Data.ObjectTable[6].Attributes = 512;  // carried once, since removed
    Data.ObjectTable[6].ObjectType = 0;

    struct Row {
        const char *name, *next, *elseLabel;
        int32_t nextRow, elseRow;
    } rows[] = {
        {" 2 Other", "", "", 0, 0},
        {" 2 Key4", " 2 Step2", " 2 Else", 4, 5},
        {" 3 Gem", "", "", 0, 0},
        {" 2 Step2", "", "", 1, 0},  // a stale row without its label is no link
        {" 2 Else", " 2 Key4", "", 2, 0},
        {" 2 Unreached", "", "", 0, 0},
    };
    Data.TriggerCount = 6;
    ResizeTriggerTable(6);
    for (int32_t i = 1; i <= 6; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        t.TriggerType = 1;
        t.TriggerName = rows[i - 1].name;
        t.TriggerNextLabel = rows[i - 1].next;
        t.TriggerElseLabel = rows[i - 1].elseLabel;
        t.TriggerNext = rows[i - 1].nextRow;
        t.TriggerElse = rows[i - 1].elseRow;
    }
}

TEST_F(LevelLoadTest, ReentryCarriesInventoryAndItsChainsAndDropsThisLevelsOldRows) {
    LeaveLevel2WithInventory();
    InstallSave("SG1-77.dm", ReentryText());
    Load(3, 99);

    ASSERT_EQ(Data.ObjectCount, 4);
    EXPECT_EQ(Data.ObjectTable[1].Name, "Key");
    EXPECT_EQ(Data.ObjectTable[1].MonsterNumber, 0);
    EXPECT_EQ(Data.ObjectTable[2].Name, "Gem");
    EXPECT_EQ(Data.ObjectTable[3].Name, "Lamp");
    // The travelling gem was stored with kind 0: its row stays free for the rock.
    EXPECT_EQ(Data.ObjectTable[4].Name, "Rock");

    ASSERT_EQ(Data.TriggerCount, 5);
    const char* names[] = {" 3 Gem", " 3 Lamp", " 2 Key4", " 2 Step2", " 2 Else"};
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(Data.TriggerTable[i].TriggerName, names[i - 1]);
    EXPECT_EQ(Data.TriggerTable[3].TriggerNext, 4);
    EXPECT_EQ(Data.TriggerTable[3].TriggerElse, 5);
    EXPECT_EQ(Data.TriggerTable[4].TriggerNext, 0);
    EXPECT_EQ(Data.TriggerTable[5].TriggerNext, 3);
    EXPECT_EQ(Data.TriggerTable[2].TriggerNext, 1);  // the file's own rows as stored
    EXPECT_EQ(Data.ObjectTable[1].TriggerNumber, 3);
    EXPECT_EQ(Data.ObjectTable[2].TriggerNumber, 1);
}

TEST_F(LevelLoadTest, FreshLevelWithoutObjectsKeepsTheCarriedInventory) {
    LeaveLevel2WithInventory();
    PlainText t;
    t << "5,6,0,2.5,2.5,4,0,0,0";
    AddMapLines(t);
    t << " 0 "
      << " 0 "
      << " 0 ";
    InstallLevel(4, t.text);
    Data.ObjectTable[4].TriggerName = " 2 Missing";  // a chain gone from the old level
    Shell.Game.LevelChangeByTrigger = true;
    Load(4, 0);
    ASSERT_EQ(Data.ObjectCount, 2);
    EXPECT_EQ(Data.ObjectTable[1].Name, "Key");
    EXPECT_EQ(Data.ObjectTable[2].Name, "Gem");
    EXPECT_EQ(Data.ObjectTable[3].ObjectType, 0);
    // Only the gem's chain came along; the key's missing one is logged and skipped.
    ASSERT_EQ(Data.TriggerCount, 1);
    EXPECT_EQ(Data.TriggerTable[1].TriggerName, " 3 Gem");
    EXPECT_EQ(Data.ObjectTable[2].TriggerNumber, 1);
    EXPECT_EQ(Data.ObjectTable[1].TriggerNumber, 0);
    EXPECT_NE(ErrorLog().find("Trigger  2 Missing not found."), std::string::npos);
    EXPECT_FALSE(Shell.Game.LevelChangeByTrigger);
}

// Writes the world as it stands in the mode, loads that back with the same random numbers,
// and expects the same world: the writer and the reader agree field by field.
void ExpectWrittenFileLoadsBack(LevelLoadTest& test, int32_t level, int32_t mode) {
    const DataState before = Data;
    const TriggerState triggersBefore = Triggers;
    const WorldState worldBefore = World;
    const ShellState shellBefore = Shell;
    LevelWriter w;
    WriteLevelSections(w, level, mode);
    // A level in the user-level list is read from the user folder with the user key.
    Data.SaveFileName = "written.dm";
    Def.UserLevelList = "," + N(level) + ",";
    const std::string name = mode == 0 ? "TSTlevel" + N(level) + ".dm" : Data.SaveFileName;
    testing::InstallLevelFile(Shell.Folders.UserFolder + name, w.Text(), Settings.UserLevelKey);
    SeedRandom(7);
    Shell.Game.CurrentLevel = level;
    LoadLevel(Shell.Game.CurrentLevel, mode);

    ASSERT_EQ(Data.MonsterCount, before.MonsterCount);
    for (int32_t i = 1; i <= Data.MonsterCount; ++i)
        EXPECT_EQ(Data.MonsterTable[i], before.MonsterTable[i]) << "monster " << i;
    ASSERT_EQ(Data.ObjectCount, before.ObjectCount);
    for (int32_t i = 1; i <= Data.ObjectCount; ++i)
        EXPECT_EQ(Data.ObjectTable[i], before.ObjectTable[i]) << "object " << i;
    ASSERT_EQ(Data.TriggerCount, before.TriggerCount);
    for (int32_t i = 1; i <= Data.TriggerCount; ++i)
        EXPECT_EQ(Data.TriggerTable[i], before.TriggerTable[i]) << "trigger " << i;
    for (long x = 0; x <= 6; ++x)
        for (long y = 0; y <= 5; ++y) {
            EXPECT_EQ(Data.LevelMap(x, y), before.LevelMap(x, y)) << x << "," << y;
            EXPECT_EQ(Data.PathGrid(x, y), before.PathGrid(x, y)) << x << "," << y;
        }
    for (long r = 1; r <= 26; ++r) EXPECT_EQ(Data.RegionTable[r], before.RegionTable[r]) << r;
    for (long e = 1; e <= 80; ++e)
        EXPECT_EQ(Data.KeystrokeTriggerLabel[e], before.KeystrokeTriggerLabel[e]) << e;
    for (long v = 1; v <= 1000; ++v)
        EXPECT_EQ(Triggers.ScriptVariables[v], triggersBefore.ScriptVariables[v]) << v;
    EXPECT_EQ(Triggers.WeaponHitRuleCount, triggersBefore.WeaponHitRuleCount);
    EXPECT_EQ(Triggers.WeaponHitRules[1].Sound, triggersBefore.WeaponHitRules[1].Sound);
    EXPECT_EQ(Triggers.EventTimers[1].DueTime, triggersBefore.EventTimers[1].DueTime);
    EXPECT_EQ(Data.ItemScatterTable[4][2], before.ItemScatterTable[4][2]);
    EXPECT_EQ(Data.StoredPointY[2], before.StoredPointY[2]);
    EXPECT_EQ(Data.LevelStartLabel, before.LevelStartLabel);
    EXPECT_EQ(Data.LevelResumeLabel, before.LevelResumeLabel);
    EXPECT_EQ(Data.AmbientSound[1], before.AmbientSound[1]);
    EXPECT_EQ(Data.WeaponFireTrigger[2], before.WeaponFireTrigger[2]);
    EXPECT_EQ(Data.LevelResumeTrigger, before.LevelResumeTrigger);
    EXPECT_EQ(World.HitPoints, worldBefore.HitPoints);
    EXPECT_EQ(World.DirectionFacing, worldBefore.DirectionFacing);
    EXPECT_EQ(World.ScopeOn, worldBefore.ScopeOn);
    EXPECT_NEAR(Shell.Time.GameClock, shellBefore.Time.GameClock, 0.01);
}

// Turns asked for on the last level are not served on the next: a level starts facing
// where its file says, with no turn pending.
TEST_F(LevelLoadTest, EveryLoadStartsWithNoTurnPending) {
    struct Case {
        const char* name;
        int32_t level, mode;
        bool byTrigger, building;
        float facing;
    };
    for (Case c :
         {Case{"a level change", 3, 0, true, false, 90},
          Case{"a saved game", 5, -1, false, false, 180}, Case{"a re-entry", 3, 99, true, false, 0},
          Case{"the builder", 3, 0, false, true, 90}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Def.KeyBindingCount = 3;
        InstallLevel(3, testing::Level3Text());
        InstallSave("savegame1.dm", FullSave{}.Text());
        if (c.mode == 99) InstallSave("SG1-77.dm", ReentryText());
        Shell.Game.LevelChangeByTrigger = c.byTrigger;
        Input.LevelBuildingMode = c.building;
        World.TurningLeft = World.TurningRight = true;
        World.SnapLeftRequest = World.SnapRightRequest = World.AboutFaceRequest = true;
        World.TurnLeftAtOpening = World.TurnRightAtOpening = true;
        Load(c.level, c.mode);
        EXPECT_FALSE(World.TurningLeft || World.TurningRight);
        EXPECT_FALSE(World.SnapLeftRequest || World.SnapRightRequest);
        EXPECT_FALSE(World.AboutFaceRequest);
        EXPECT_FALSE(World.TurnLeftAtOpening || World.TurnRightAtOpening);
        // The level's first turn steps leave the player as the file placed it.
        for (int i = 0; i < 3; ++i) {
            Shell.Time.GameClock += 1;
            PlayerTurningStep();
        }
        EXPECT_FLOAT_EQ(World.DirectionFacing, c.facing);
    }
}

TEST_F(LevelLoadTest, WrittenFullSaveLoadsBackTheSameWorld) {
    Def.KeyBindingCount = 3;
    InstallSave("savegame1.dm", FullSave{}.Text());
    Load(7, -1);
    ExpectWrittenFileLoadsBack(*this, 7, -1);
}

TEST_F(LevelLoadTest, WrittenBuilderLevelLoadsBackTheSameWorld) {
    Input.LevelBuildingMode = true;
    InstallLevel(3, testing::Level3Text());
    SeedRandom(7);
    Load(3, 0);
    ExpectWrittenFileLoadsBack(*this, 3, 0);
}

}  // namespace
}  // namespace vorrik
