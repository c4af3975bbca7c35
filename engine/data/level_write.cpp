/*
 * Turns the engine's current state into the lines of a level file, in a fixed order whose optional
 * blocks depend on the mode. A full save puts player progress ahead of the map header, and both
 * kinds of save add a version and runtime state. Several blocks run through templates shared with
 * the loader, so a change of order or fields here must be matched on the reading side.
 */
#include "engine/data/level_write.h"

#include <cmath>

#include "engine/data/level_sections.h"
#include "engine/data/record_columns.h"

namespace vorrik {

static_assert(kSavedScriptVariables == kScriptVariableCount, "a full save holds every variable");

void WriteMonsterRecord(LevelWriter& w, int32_t row) {
    WriteRecordLine(w, Data.MonsterTable[row]);
}

void WriteObjectRecord(LevelWriter& w, int32_t row) {
    WriteRecordLine(w, Data.ObjectTable[row]);
}

void WriteTriggerRecord(LevelWriter& w, int32_t row) {
    WriteRecordLine(w, Data.TriggerTable[row]);
}

void WriteLevelSections(LevelWriter& w, int32_t level, int32_t mode) {
    const bool full = IsFullSaveMode(mode);
    const bool saved = full || IsReentryMode(mode);
    int32_t stage = 0;
    if (saved) w.Items(kLevelFileVersion);
    if (full) {
        // The shared section takes the clock by reference, so a local copy is passed and the
        // running clock stays untouched.
        float clock = Shell.Time.GameClock;
        PlayerStateSections(w, clock);
        CollectedItemSection(w);
        w.Items(Def.KeyBindingCount, Def.AmmoTypeCount, Data.WeaponCount);
        // Weapons are written before ammunition here, although the counts above put ammunition
        // second.
        CarriedSections(w, Def.KeyBindingCount, Data.WeaponCount, Def.AmmoTypeCount, stage,
                        [](auto&& write) { write(); });
        ProgressSections(w, stage);
    }
    if (saved) RuntimeSections(w, stage);

    w.Items(Data.MapHeight, Data.MapWidth, Data.StartFacing, Data.StartX, Data.StartY, level,
            Data.KeystrokeTriggerCount, World.PlayerZ, Data.TraceFlag);
    const long width = std::lround(Data.MapWidth);
    const long height = std::lround(Data.MapHeight);
    // The map goes out highest row first: a 3 by 2 map starts (1,2), (2,2), (3,2), then (1,1). The
    // path grid further down goes column by column from row 1 instead: (1,1), (1,2), (2,1).
    for (long y = height; y >= 1; --y)
        for (long x = 1; x <= width; ++x) w.NumberLine(Data.LevelMap(x, y));

    w.NumberLine(Data.MonsterCount);
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) {
        WriteMonsterRecord(w, i);
        // The next attack time is not kept: a loaded monster attacks afresh.
        if (saved) WriteRuntimeLine(w, Data.MonsterTable[i]);
    }
    w.NumberLine(Data.ObjectCount);
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        WriteObjectRecord(w, i);
        if (saved) WriteRuntimeLine(w, Data.ObjectTable[i]);
    }
    w.NumberLine(Data.TriggerCount);
    for (int32_t i = 1; i <= Data.TriggerCount; ++i) {
        WriteTriggerRecord(w, i);
        // The TraceFlag written in the header tells whether these extra lines follow, so both must
        // come from the same value.
        if (Data.TraceFlag != 0) w.RawLine(Data.TriggerTable[i].TriggerLine);
    }

    if (full) {
        for (long v = 1; v <= kSavedScriptVariables; ++v)
            w.Items(ByKind{Triggers.ScriptVariables[v]});
    }
    w.Items(Data.LevelStartLabel);
    // The number of these pairs stands in the header and is not repeated here.
    for (int32_t e = 1; e <= Data.KeystrokeTriggerCount; ++e)
        w.Items(Data.KeystrokeTriggerLabel[e], Data.KeystrokeTrigger[e]);
    w.Items(Data.LevelResumeLabel, kRegionCount);
    for (long r = 1; r <= kRegionCount; ++r) {
        const RegionRecord& g = Data.RegionTable[r];
        w.Items(g.EntryLabel, g.ExitLabel, g.RegionName, g.StepSound, g.NearWallSound,
                g.RegionNameSound, g.MonsterEntryLabel, g.MonsterExitLabel, g.EntryTrigger,
                g.ExitTrigger, g.MonsterEntryTrigger, g.MonsterExitTrigger, g.RegionHeight);
    }
    for (long s = 1; s <= kAmbientSlots; ++s)
        w.Items(Data.AmbientSound[s], Data.AmbientVolume[s], Data.AmbientArgument[s]);
    for (long x = 1; x <= width; ++x)
        for (long y = 1; y <= height; ++y) w.Items(Data.PathGrid(x, y));
    EventTriggerSections(w, stage);
}

}  // namespace vorrik
