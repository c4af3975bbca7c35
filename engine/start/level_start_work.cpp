/*
 * Does the part of a level load that surrounds reading the file: silencing the old level, saving
 * what the player carries, and starting play in the new one. CarryInventory packs the carried
 * objects into the first object rows, and KeepCarriedChains then reads those rows to find which
 * old triggers must survive, so it needs the count the first one returned. StartPlay runs once the
 * new level's data is in place. All of them work directly on the shared tables in Data.
 */
#include "engine/start/level_start_work.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/monster_sounds.h"
#include "engine/audio/sound_play.h"
#include "engine/base/engine_error.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/record_columns.h"
#include "engine/data/row_types.h"
#include "engine/data/table_ops.h"
#include "engine/platform/platform.h"
#include "engine/script/label_check.h"
#include "engine/shell/interval_gates.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/start/level_save.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_lookup.h"
#include "engine/world/surroundings.h"

namespace vorrik {

namespace {

// The ambient loops' pre-load: a buffer of their own, loaded, looping, not started, for
// the ambience update to play.
constexpr int kAmbientPreloadFlags = PlayNewCopy | PlayCategory3 | PlayLoadOnly | PlayLoop;

bool IsQelGame() {
    return EqualsNoCase(Def.GameCode, "Qel");
}

// From here on a failing step of the start of play is passed over.
template <class Step>
void IgnoringErrors(Step step) {
    // Only EngineError is swallowed; any other exception passes through. What the step changed
    // before it failed stays changed.
    try {
        step();
    } catch (const EngineError&) {
    }
}

}  // namespace

// Packs in place, going upward: the target row is never above the row being read, so no unread
// object is overwritten. Objects in rows 2 and 5 end up in rows 1 and 2. Rows beyond the returned
// count are not cleared here.
int32_t CarryInventory(int32_t oldCount) {
    int32_t carried = 0;
    const int32_t last = std::min<int32_t>(oldCount, Data.ObjectTable.UpperBound());
    for (int32_t i = 1; i <= last; ++i) {
        const ObjectRecord& s = Data.ObjectTable[i];
        if (!(s.Attributes & ObjectAttr::kInInventory) || s.ObjectType <= 0) continue;
        // Copied first because the target can be this very row, as when row 1 is itself carried.
        const ObjectRecord src = s;
        ObjectRecord& d = Data.ObjectTable[++carried];
        CopyColumns(src, d, kCarriedOver);
        // The number refers to a monster of the level being left.
        d.MonsterNumber = 0;
        d.TriggerNumber = -1;  // bound again once the triggers are read
    }
    return carried;
}

// Works by mark and pack: marks each old row reachable from a carried object's trigger name, then
// closes the gaps.
int32_t KeepCarriedChains(const LevelLoadContext& load, int32_t oldCount, int32_t carried) {
    RowTable<TriggerRecord>& t = Data.TriggerTable;
    const int32_t last = std::min<int32_t>(oldCount, t.UpperBound());
    for (TriggerRecord& row : t) {
        // A link number without a label is not a real link; left in place, it would drag unrelated
        // rows along.
        if (row.TriggerNextLabel.empty()) row.TriggerNext = 0;
        if (row.TriggerElseLabel.empty()) row.TriggerElse = 0;
    }
    std::vector<char> keep(static_cast<std::size_t>(last) + 1, 0);
    // Covers both the range and the visited test: a link of 0 or past the old rows ends a chain,
    // and a chain that loops back stops at its first marked row.
    auto unkept = [&](int32_t row) { return row >= 1 && row <= last && !keep[row]; };
    std::vector<int32_t> pending;
    for (int32_t j = 1; j <= carried; ++j) {
        const std::string name = Data.ObjectTable[j].TriggerName;
        if (name.empty()) continue;
        // Only the rows that were there before the new level's rows count.
        const int32_t count = Data.TriggerCount;
        Data.TriggerCount = oldCount;
        const int32_t start = FindTriggerByName(name);
        Data.TriggerCount = count;
        if (start <= 0) {
            LogError("Trigger " + name + " not found.");
            continue;
        }
        // Depth first along the next links, the else branches stacked on the way.
        int32_t row = start;
        // If row 4 has next 7 and else 9, row 4 is marked, 9 is stacked and the walk goes on from
        // 7; 9 is taken up when that path ends. A row stacked twice does no harm, since the second
        // time it is already marked.
        for (;;) {
            while (unkept(row)) {
                keep[row] = 1;
                if (unkept(t[row].TriggerElse)) pending.push_back(t[row].TriggerElse);
                row = t[row].TriggerNext;
            }
            if (pending.empty()) break;
            row = pending.back();
            pending.pop_back();
        }
    }
    if (load.reentry) {
        // The re-entry file brings this level's own rows anew.
        const std::string own = std::to_string(Shell.Game.CurrentLevel) + " ";
        // The blank in the prefix keeps level 3 from matching names of level 31. Only the rows so
        // named lose their mark; others reached through them stay.
        for (int32_t i = 1; i <= last; ++i)
            if (Trim(t[i].TriggerName).rfind(own, 0) == 0) keep[i] = 0;
    }
    int32_t m = 0;
    for (int32_t i = 1; i <= last; ++i) {
        // Unmarked rows become deleted first, so one test skips both them and rows that were
        // deleted already. Kept rows 2, 5 and 6 move to 1, 2 and 3, again never onto an unread
        // row.
        if (!keep[i]) t[i].TriggerType = RowType::kDeleted;
        if (t[i].TriggerType <= RowType::kDeleted) continue;
        if (++m != i) CopyTriggerRecord(i, m);
    }
    return m;
}

namespace {

// Gives each device with Value1 above 1 the first group that still has quota, and 4 once all are
// used up. With quotas 1 and 2 in the first two groups and none beyond, successive devices get 1,
// 2, 2, then 4. From level 9 on, the quotas are used as they stand.
void HandOutQelItems(int32_t level) {
    if (level < 9)
        for (long g = 1; g <= kScatterGroups; ++g)
            Data.LevelItemQuota[g] = Data.ItemScatterTable[level][g];
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        if (o.ObjectType != ObjectKind::kDevice || !(o.Value1 > 1)) continue;
        o.Value2 = 4;
        for (long g = 1; g <= kScatterGroups; ++g) {
            if (Data.LevelItemQuota[g] > 0) {
                o.Value2 = static_cast<float>(g);
                --Data.LevelItemQuota[g];
                break;
            }
        }
    }
    if (level > 8) return;  // no wire on the levels beyond the eighth
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        // Packs two numbers into one: colour value 2 on level 3 gives 2003. It is set after the
        // loop above so that a group number cannot replace it.
        if (o.ObjectType == ObjectKind::kDevice && o.Value1 == DeviceKind::kWireClue)
            o.Value2 = static_cast<float>(Data.WireColours[level] * 1000 + level);
    }
}

}  // namespace

// Each step has its own guard, so a failing trigger or sound does not keep the later steps from
// running.
void StartPlay(const LevelLoadContext& load) {
    IgnoringErrors([&] {
        if (!load.building || Shell.Game.CurrentLevel <= 0) return;
        std::string missing = CheckTriggerLabelReferences();
        if (!missing.empty())
            AskMsgBox("Label not found in triggers for " + missing +
                          " trigger. This level will not run properly until this is fixed.",
                      platform::kMbOkOnly | platform::kMbExclamation, "Warning!");
    });
    if (load.saved) IgnoringErrors([] { DeleteSound(Audio.SongHandle); });
    for (long s = 1; s <= kAmbientSlots; ++s) {
        IgnoringErrors([&] {
            // One loop per slot: a slot the level kept would otherwise hold two copies.
            DeleteSound(Data.AmbientBuffer[s]);
            Data.AmbientBuffer[s] =
                PlaySound(Data.AmbientSound[s], 0, -1, 0, 0, kAmbientPreloadFlags);
        });
    }
    if (load.fresh && !Data.LevelStartLabel.empty()) {
        // A start chain that loads another level hands this level's items to none.
        const LevelLoadWatch watch;
        IgnoringErrors([] { RunTrigger(Data.LevelStartTrigger, kSourcePlayer, 0, 0); });
        if (IsQelGame() && !watch.LevelLoaded())
            IgnoringErrors([&] { HandOutQelItems(load.level); });
    }
    if (load.saved && !load.building && !Data.LevelResumeLabel.empty())
        IgnoringErrors([] { RunTrigger(Data.LevelResumeTrigger, kSourcePlayer, 0, 0); });
    // Comes after the chains, so the view takes in what they changed.
    IgnoringErrors([] { RefreshPlayerView(true); });
    // Comes last, so changes made by the start chain belong to the unchanged text and are not
    // reported as unsaved work.
    if (load.building) NoteBuilderLevelUnchanged();
}

void StopLevelPlay() {
    ResetIntervalGates();
    // Uses the old level's monster count, so this has to run before the new file replaces it.
    const int32_t monsters = std::min<int32_t>(Data.MonsterCount, Data.MonsterTable.UpperBound());
    for (int32_t i = 1; i <= monsters; ++i) StopMonsterSounds(i);
}

}  // namespace vorrik
