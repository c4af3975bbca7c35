#pragma once
#include <cstdint>

#include "engine/base/engine_error.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_file.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"

namespace vorrik {

// The sections of the level file whose lines are plain item lists, named field by field
// once: `io` is a LevelReader (the items are read into the engine's state) or a
// LevelWriter (the state is written). The loader and the writer keep the file's section
// order and the load stage that the loader's fatal message names; the sections with logic
// of their own (header, map, records, labels, regions,
// ambient slots) are theirs alone.

// A count from the file that sizes a loop over a fixed table: a negative count or one the
// table cannot hold is a reading error, so nothing is ever read past the table.
inline int32_t CheckedCount(int32_t count, long tableSize) {
    if (count < 0 || count > tableSize) ThrowSubscript();
    return count;
}

// Sections 2 and 3: the player's state. The game clock is apart: a load turns the stored
// time back into a running clock.
template <class IO>
void PlayerStateSections(IO& io, float& gameClock) {
    io.Items(World.HitPoints, World.CurrentWeapon, Data.CurrentArmour, World.ObjectLocatorOn,
             World.BatteryCharge, World.ScopeOn, Shell.Game.ExperienceLevel, World.Points,
             World.MaxHitPoints, gameClock);
    io.Items(World.AimDistance, Data.NoHighScore, Def.StepEchoVolume, World.GroundHeight);
}

// Section 4: the counts of collected items.
template <class IO>
void CollectedItemSection(IO& io) {
    for (long i = 1; i <= 4; ++i) io.Items(Data.CollectedItemCounts[i]);
}

// Sections 6 to 8: key rows switched off, weapons carried, ammunition, with the row counts
// of section 5 (or the engine's own for an older file). `each(stage, read)` runs one item's
// transfer: the loader can log a failing item of an older file and go on.
template <class IO, class Each>
void CarriedSections(IO& io, int32_t keyRows, int32_t weaponRows, int32_t ammoRows, int32_t& stage,
                     Each each) {
    stage = 1100;
    for (int32_t r = 1; r <= keyRows; ++r)
        each([&] { io.Items(Def.KeyBindings[r].KeyBindingDisabled); });
    stage = 1200;
    for (int32_t w = 1; w <= weaponRows; ++w)
        each([&] { io.Items(AsBoolean{World.WeaponCarried[w]}); });
    stage = 1300;
    for (int32_t a = 1; a <= ammoRows; ++a) each([&] { io.Items(World.AmmoCounts[a]); });
}

// Sections 9 to 12: wire colours, the 3333 marker, the item scatter table, the 4444 marker.
// The markers are read and not checked.
template <class IO>
void ProgressSections(IO& io, int32_t& stage) {
    stage = 1400;
    for (long l = 1; l <= kScatterLevels; ++l) io.Items(Data.WireColours[l]);
    int16_t marker = 3333;
    io.Items(marker);
    stage = 1500;
    for (long l = 1; l <= kScatterLevels; ++l)
        for (long g = 1; g <= kScatterGroups; ++g) io.Items(Data.ItemScatterTable[l][g]);
    marker = 4444;
    io.Items(marker);
}

// Sections 13 to 19: marked locations, event timers, timed objects, weapon-hit rules and
// stored points, which full saves and re-entry saves both keep.
template <class IO>
void RuntimeSections(IO& io, int32_t& stage) {
    int32_t markers = Data.MarkerCount;
    io.Items(markers);
    Data.MarkerCount = CheckedCount(markers, kMaxMarkers);
    stage = 1700;
    for (EventTimerSlot& t : Triggers.EventTimers)
        io.Items(t.DueTime, t.Trigger, t.SourceKind, t.Monster, t.Object, t.Attribute);
    stage = 1800;
    for (long s = 1; s <= World.TimedObject.Size(); ++s)
        io.Items(World.TimedObjectTime[s], World.TimedObject[s]);
    stage = 1900;
    int32_t rules = Triggers.WeaponHitRuleCount;
    io.Items(rules);
    Triggers.WeaponHitRuleCount = CheckedCount(rules, kMaxWeaponHitRules);
    for (int32_t i = 1; i <= Triggers.WeaponHitRuleCount; ++i) {
        WeaponHitRule& r = Triggers.WeaponHitRules[i];
        io.Items(r.Weapon, r.TargetKind, r.TargetNumber, r.NoDamage, r.Sound, r.Trigger);
    }
    stage = 2000;
    for (int32_t m = 1; m <= Data.MarkerCount; ++m) io.Items(Data.MarkerX[m], Data.MarkerY[m]);
    stage = 2100;
    for (long p = 1; p <= kStoredPoints; ++p) io.Items(Data.StoredPointX[p], Data.StoredPointY[p]);
}

// Sections 32 and 33: the trigger rows of each weapon's events and the reserved events.
template <class IO>
void EventTriggerSections(IO& io, int32_t& stage) {
    stage = 6700;
    for (int32_t w = 1; w <= CheckedCount(Data.WeaponCount, kMaxWeapons); ++w)
        io.Items(Data.WeaponHitsTrigger[w], Data.WeaponFireTrigger[w]);
    io.Items(Data.DeathTrigger, Data.ResetSoundTrigger, Data.PlayerHitTrigger,
             Data.PlayerHitsTrigger, Data.PlayerShootsTrigger, Data.LevelStartTrigger,
             Data.LevelResumeTrigger);
}

}  // namespace vorrik
