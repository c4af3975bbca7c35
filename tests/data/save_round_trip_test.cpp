/*
 * Saves a generated world, replaces it with another one, loads the save and expects the first
 * world back. The mode picks the kind of save: 0 is a builder level, a negative number a saved
 * game, a positive one a re-entry save. Engine state is global, so a Snapshot copies it right
 * after the save and the Expect methods compare the live globals with that copy. ExpectWorld runs
 * for all modes, ExpectRuntime for the two kinds of save made during play, and ExpectGame for
 * saved games alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/save_slots.h"
#include "engine/input/input_state.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/start/level_save.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "kinded_values.h"
#include "save_world.h"

namespace vorrik {
namespace {

// The columns a level file keeps; `runtime` adds the lines of saved games and re-entry saves.
MonsterRecord KeptColumns(MonsterRecord m, bool runtime) {
    // Columns the file does not hold are set to zero, and the callers do this to both rows they
    // compare, so a difference there cannot fail the test. A new column missing from these lists
    // is expected to survive the save.
    MonsterRecord kept = m;
    kept.SoundBuffer1 = kept.SoundBuffer2 = kept.HitMark = kept.Points = kept.DeathSoundBuffer = 0;
    kept.Moved = false;
    kept.NextAttackTime = kept.HitTime = kept.DeathTime = 0;
    // These columns travel in the runtime lines, so a builder level loses them while the other two
    // kinds of save must bring them back.
    if (!runtime) {
        kept.MonsterId = kept.LastHitPoints = kept.OriginalHitPoints = kept.OriginalAttributes = 0;
        kept.Direction = kept.Work1 = kept.Work2 = 0;
        kept.VerticalAcceleration = kept.VerticalSpeed = kept.TerminalVelocity = 0;
    }
    return kept;
}

ObjectRecord KeptColumns(ObjectRecord o, bool runtime) {
    // Works as for monsters: the first group is in no save, the second is left out of builder
    // levels alone.
    ObjectRecord kept = o;
    kept.SoundBuffer = kept.LocatorCandidate = kept.PickupBlocked = 0;
    kept.ContactSoundPlayed = kept.HitMark = kept.ListNumber = 0;
    kept.LoopSoundOn = false;
    if (!runtime) {
        kept.ObjectId = kept.LocatorFocus = kept.ContactFired = 0;
        kept.Work1 = kept.Work2 = 0;
        kept.VerticalAcceleration = kept.VerticalSpeed = kept.TerminalVelocity = 0;
    }
    return kept;
}

// A row's source line travels only in a file written with the trace flag.
TriggerRecord KeptColumns(TriggerRecord t, bool traced) {
    // The owner index is not expected back from any kind of save, so it is cleared whatever the
    // trace flag says. The parameter is already a copy, so the caller's row stays as it was.
    t.TriggerOwnerIndex = 0;
    if (!traced) t.TriggerLine.clear();
    return t;
}

// A region's bit comes from the game's definition, not from the level file.
RegionRecord RegionColumns(RegionRecord r) {
    r.RegionBit = 0;
    return r;
}

// Holds the globals by value, so the second world and the load cannot change what was captured.
// Take lists them in the order of the members, and the two orders must stay the same.
struct Snapshot {
    DataState data;
    TriggerState triggers;
    WorldState world;
    ShellState shell;
    Definition def;
    static Snapshot Take() { return {Data, Triggers, World, Shell, Def}; }
};

class SaveRoundTripTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Def.GameCode = "TST";
        // The slot count is set before ReadSaveSlots runs. Two slots match the names RoundTrip
        // uses, savegame1.dm and savegame2.dm.
        Def.SaveSlotCount = 2;
        ReadSaveSlots();
        NewSaveRecord();
    }

    // Saves the world in the mode, replaces it with another world, loads the save back
    // as the game would and expects the world as the save left it.
    void RoundTrip(uint32_t seed, int32_t mode) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", mode " + std::to_string(mode));
        // Every third seed runs as designer: 3, 6, 9 and 12 of the twelve used.
        const bool designer = seed % 3 == 0;
        Settings.DeveloperMode = designer;
        Input.LevelBuildingMode = mode == 0;
        // Keeps the level between 1 and 32. Seed 4, for example, gives level 5 and, being even,
        // the file savegame1.dm.
        int32_t level = 1 + int32_t(seed % 32);
        testing::WorldMaker(seed).Make(level, designer);
        Data.SaveFileName = "savegame" + std::to_string(seed % 2 + 1) + ".dm";
        ASSERT_TRUE(SaveLevel(level, mode));
        // The copy is taken after the save and not before it, so changes SaveLevel itself makes to
        // the state count as part of the expected world.
        const Snapshot saved = Snapshot::Take();

        // A different seed fills the state with other values, so a column the load fails to set
        // shows up as a difference instead of passing on leftovers.
        testing::WorldMaker(seed + 1000).Make(level, designer);
        // The same game: its weapon table and definition keep their row counts.
        Data.WeaponCount = saved.data.WeaponCount;
        Def.KeyBindingCount = saved.def.KeyBindingCount;
        Def.AmmoTypeCount = saved.def.AmmoTypeCount;
        if (mode == 0) {
            // A builder level is played under the name the game reads.
            Def.UserLevelList = "," + std::to_string(level) + ",";
            // The builder writes Level5.dm for level 5, but the game looks for TSTlevel5.dm, with
            // the game code in front. The bytes are copied unchanged under that name.
            std::string bytes;
            ASSERT_TRUE(
                ReadFileBytes(Shell.Folders.UserFolder + "Level" + std::to_string(level) + ".dm",
                              kLevelFileBytes, bytes));
            WriteAll(Shell.Folders.UserFolder + "TSTlevel" + std::to_string(level) + ".dm", bytes);
        } else if (mode > 0) {
            // The test does not choose this name: it is built from the id in slot 0 and the save
            // number kept there for this level.
            Data.SaveFileName = ReentrySaveName(Data.SaveSlotId[0], Data.SaveNumbers[0][level]);
        } else {
            // The second world may have put another name here, so the one used for saving is
            // restored before the load.
            Data.SaveFileName = saved.data.SaveFileName;
        }
        Shell.Game.CurrentLevel = level;
        LoadLevel(Shell.Game.CurrentLevel, mode);
        ExpectWorld(saved, mode);
    }

    void ExpectWorld(const Snapshot& s, int32_t mode) {
        const bool runtime = mode != 0;
        // The map sizes are compared as stored but rounded to whole numbers as loop bounds. The
        // fatal checks come before the loops, so a map of the wrong size is not indexed.
        const long width = std::lround(s.data.MapWidth), height = std::lround(s.data.MapHeight);
        ASSERT_EQ(Data.MapWidth, s.data.MapWidth);
        ASSERT_EQ(Data.MapHeight, s.data.MapHeight);
        for (long x = 1; x <= width; ++x)
            for (long y = 1; y <= height; ++y) {
                EXPECT_EQ(Data.LevelMap(x, y), s.data.LevelMap(x, y)) << x << "," << y;
                EXPECT_EQ(Data.PathGrid(x, y), s.data.PathGrid(x, y)) << x << "," << y;
            }
        // A level starts the player at the builder's start; a save where the player stood.
        EXPECT_EQ(World.PlayerX, runtime ? s.world.PlayerX : s.data.StartX);
        EXPECT_EQ(World.PlayerY, runtime ? s.world.PlayerY : s.data.StartY);
        EXPECT_EQ(World.DirectionFacing, runtime ? s.world.DirectionFacing : s.data.StartFacing);
        EXPECT_EQ(World.PlayerZ, s.world.PlayerZ);
        EXPECT_EQ(Data.TraceFlag, s.data.TraceFlag);

        ASSERT_EQ(Data.MonsterCount, s.data.MonsterCount);
        // The spare value travels on the monster lines, so a level without monsters has nowhere to
        // keep it.
        if (Data.MonsterCount > 0) {
            EXPECT_EQ(Data.MonsterSpareValue, s.data.MonsterSpareValue);
        }
        for (int32_t i = 1; i <= Data.MonsterCount; ++i)
            EXPECT_TRUE(KeptColumns(Data.MonsterTable[i], runtime) ==
                        KeptColumns(s.data.MonsterTable[i], runtime))
                << "monster " << i;
        ASSERT_EQ(Data.ObjectCount, s.data.ObjectCount);
        for (int32_t i = 1; i <= Data.ObjectCount; ++i)
            EXPECT_TRUE(KeptColumns(Data.ObjectTable[i], runtime) ==
                        KeptColumns(s.data.ObjectTable[i], runtime))
                << "object " << i;
        ASSERT_EQ(Data.TriggerCount, s.data.TriggerCount);
        // Trigger rows depend on the trace flag and not on the mode: source lines are compared if
        // the saved world had the flag set, and cleared on both sides if not.
        const bool traced = s.data.TraceFlag != 0;
        for (int32_t i = 1; i <= Data.TriggerCount; ++i)
            EXPECT_TRUE(KeptColumns(Data.TriggerTable[i], traced) ==
                        KeptColumns(s.data.TriggerTable[i], traced))
                << "trigger " << i;

        EXPECT_EQ(Data.LevelStartLabel, s.data.LevelStartLabel);
        EXPECT_EQ(Data.LevelResumeLabel, s.data.LevelResumeLabel);
        // The bound comes from the saved world, so a key trigger lost in the load is found as a
        // difference and not skipped.
        for (long e = 1; e <= s.data.KeystrokeTriggerCount; ++e) {
            EXPECT_EQ(Data.KeystrokeTriggerLabel[e], s.data.KeystrokeTriggerLabel[e]) << e;
            EXPECT_EQ(Data.KeystrokeTrigger[e], s.data.KeystrokeTrigger[e]) << e;
        }
        for (long r = 1; r <= kRegionCount; ++r)
            EXPECT_TRUE(RegionColumns(Data.RegionTable[r]) == RegionColumns(s.data.RegionTable[r]))
                << "region " << r;
        for (long a = 1; a <= kAmbientSlots; ++a) {
            EXPECT_EQ(Data.AmbientSound[a], s.data.AmbientSound[a]) << a;
            EXPECT_EQ(Data.AmbientVolume[a], s.data.AmbientVolume[a]) << a;
            EXPECT_EQ(Data.AmbientArgument[a], s.data.AmbientArgument[a]) << a;
        }
        for (int32_t w = 1; w <= s.data.WeaponCount; ++w) {
            EXPECT_EQ(Data.WeaponHitsTrigger[w], s.data.WeaponHitsTrigger[w]) << w;
            EXPECT_EQ(Data.WeaponFireTrigger[w], s.data.WeaponFireTrigger[w]) << w;
        }
        EXPECT_EQ(Data.DeathTrigger, s.data.DeathTrigger);
        EXPECT_EQ(Data.ResetSoundTrigger, s.data.ResetSoundTrigger);
        EXPECT_EQ(Data.PlayerHitTrigger, s.data.PlayerHitTrigger);
        EXPECT_EQ(Data.PlayerHitsTrigger, s.data.PlayerHitsTrigger);
        EXPECT_EQ(Data.PlayerShootsTrigger, s.data.PlayerShootsTrigger);
        EXPECT_EQ(Data.LevelStartTrigger, s.data.LevelStartTrigger);
        EXPECT_EQ(Data.LevelResumeTrigger, s.data.LevelResumeTrigger);
        if (mode != 0) ExpectRuntime(s);
        if (mode < 0) ExpectGame(s);
    }

    void ExpectRuntime(const Snapshot& s) {
        // A wrong count stops the method here, because the loop below uses the loaded count to
        // index the saved tables too.
        ASSERT_EQ(Data.MarkerCount, s.data.MarkerCount);
        for (int32_t m = 1; m <= Data.MarkerCount; ++m) {
            EXPECT_EQ(Data.MarkerX[m], s.data.MarkerX[m]) << m;
            EXPECT_EQ(Data.MarkerY[m], s.data.MarkerY[m]) << m;
        }
        for (long t = 1; t <= kEventTimerSlots; ++t)
            EXPECT_TRUE(Triggers.EventTimers[t] == s.triggers.EventTimers[t]) << t;
        for (long o = 1; o <= World.TimedObject.Size(); ++o) {
            EXPECT_EQ(World.TimedObject[o], s.world.TimedObject[o]) << o;
            EXPECT_EQ(World.TimedObjectTime[o], s.world.TimedObjectTime[o]) << o;
        }
        ASSERT_EQ(Triggers.WeaponHitRuleCount, s.triggers.WeaponHitRuleCount);
        for (int32_t i = 1; i <= Triggers.WeaponHitRuleCount; ++i)
            EXPECT_TRUE(Triggers.WeaponHitRules[i] == s.triggers.WeaponHitRules[i]) << i;
        for (long p = 1; p <= kStoredPoints; ++p) {
            EXPECT_EQ(Data.StoredPointX[p], s.data.StoredPointX[p]) << p;
            EXPECT_EQ(Data.StoredPointY[p], s.data.StoredPointY[p]) << p;
        }
    }

    // Player and game values are checked for saved games alone; a re-entry save is not expected to
    // bring them back.
    void ExpectGame(const Snapshot& s) {
        EXPECT_EQ(World.HitPoints, s.world.HitPoints);
        EXPECT_EQ(World.MaxHitPoints, s.world.MaxHitPoints);
        EXPECT_EQ(World.CurrentWeapon, s.world.CurrentWeapon);
        EXPECT_EQ(Data.CurrentArmour, s.data.CurrentArmour);
        EXPECT_EQ(World.ObjectLocatorOn, s.world.ObjectLocatorOn);
        EXPECT_EQ(World.BatteryCharge, s.world.BatteryCharge);
        EXPECT_EQ(World.ScopeOn, s.world.ScopeOn);
        EXPECT_EQ(Shell.Game.ExperienceLevel, s.shell.Game.ExperienceLevel);
        EXPECT_EQ(World.Points, s.world.Points);
        // The clock is the one value here that may differ, by up to 0.02; the others must match
        // exactly.
        EXPECT_NEAR(Shell.Time.GameClock, s.shell.Time.GameClock, 0.02);
        EXPECT_EQ(World.AimDistance, s.world.AimDistance);
        EXPECT_EQ(Data.NoHighScore, s.data.NoHighScore);
        EXPECT_EQ(Def.StepEchoVolume, s.def.StepEchoVolume);
        EXPECT_EQ(World.GroundHeight, s.world.GroundHeight);
        for (long i = 1; i <= 4; ++i)
            EXPECT_EQ(Data.CollectedItemCounts[i], s.data.CollectedItemCounts[i]) << i;
        // A key binding belongs to the definition, so the flag that disables it is the one part
        // compared.
        for (int32_t r = 1; r <= s.def.KeyBindingCount; ++r)
            EXPECT_EQ(Def.KeyBindings[r].KeyBindingDisabled,
                      s.def.KeyBindings[r].KeyBindingDisabled)
                << r;
        for (int32_t w = 1; w <= s.data.WeaponCount; ++w)
            EXPECT_EQ(World.WeaponCarried[w], s.world.WeaponCarried[w]) << w;
        for (int32_t a = 1; a <= s.def.AmmoTypeCount; ++a)
            EXPECT_EQ(World.AmmoCounts[a], s.world.AmmoCounts[a]) << a;
        for (long l = 1; l <= kScatterLevels; ++l) {
            EXPECT_EQ(Data.WireColours[l], s.data.WireColours[l]) << l;
            for (long g = 1; g <= kScatterGroups; ++g)
                EXPECT_EQ(Data.ItemScatterTable[l][g], s.data.ItemScatterTable[l][g]) << l;
        }
        for (long v = 1; v <= kScriptVariableCount; ++v)
            EXPECT_TRUE(Triggers.ScriptVariables[v] == s.triggers.ScriptVariables[v]) << v;
    }
};

TEST_F(SaveRoundTripTest, LevelsSavedGamesAndReentrySavesLoadBackTheWorldTheySaved) {
    for (uint32_t seed = 1; seed <= 12; ++seed)
        for (int32_t mode : {0, -1, 99}) {
            RoundTrip(seed, mode);
            // A fatal check leaves RoundTrip but not this loop. Without the return, the remaining
            // seeds and modes would run on after a failed save.
            if (HasFatalFailure()) return;
        }
}

// A script's IF after a load takes the branch it took before: each variable comes back with
// its value and its kind.
TEST_F(SaveRoundTripTest, ScriptVariablesComeBackWithTheirValueAndKind) {
    const std::vector<Variant> values = testing::KindedValues();
    testing::WorldMaker(5).Make(2, false);
    // The values go in after the world is made, so that making it cannot overwrite them. They take
    // the variables from 300 upwards, one for each value.
    for (std::size_t i = 0; i < values.size(); ++i)
        Triggers.ScriptVariables[static_cast<long>(300 + i)] = values[i];
    Data.SaveFileName = "savegame1.dm";
    ASSERT_TRUE(SaveLevel(2, -1));
    // Every variable is overwritten before the load, so a value that matches afterwards must have
    // come from the file.
    for (Variant& v : Triggers.ScriptVariables) v = Variant("other");
    Shell.Game.CurrentLevel = 2;
    ASSERT_TRUE(LoadLevel(Shell.Game.CurrentLevel, -1));
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(Triggers.ScriptVariables[static_cast<long>(300 + i)], values[i]);
}

}  // namespace
}  // namespace vorrik
