/*
 * Replaces label names in the level data with the numbers of the rows that carry them. One index
 * serves the lookups for monsters, objects, trigger rows, keystroke entries, regions and the
 * reserved labels. The results are row numbers, so this has to run once the rows have their final
 * places: the script loader calls it after RemoveExitRows has closed the gaps.
 */
#include "engine/script/resolve_trigger_labels.h"

#include <algorithm>
#include <string>

#include "engine/data/data_state.h"
#include "engine/data/row_types.h"
#include "engine/script/trigger_label_index.h"

namespace vorrik {

namespace {

// A row's link: the following row when it carries the label exactly, case and all (the
// script loader copies that row's label for a plain continuation); otherwise a lookup.
int32_t RowLink(const TriggerLabelIndex& index, int32_t row, const std::string& label) {
    // Has to come first: an empty label ends a chain, and the next test would match it to a
    // following row without a name.
    if (label.empty()) return 0;
    // The count check keeps row + 1 among the loaded rows. Where two rows share a label, this test
    // lets a continuation reach the row directly after it, whichever one Find would return.
    if (row < Data.TriggerCount && Data.TriggerTable[row + 1].TriggerName == label) return row + 1;
    return index.Find(label);
}

}  // namespace

void ResolveTriggerLabels() {
    const TriggerLabelIndex index;
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        // A monster without hit points is passed over and keeps the trigger number it had.
        if (m.HitPoints > 0) m.TriggerNumber = index.Find(m.TriggerName);
    }
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        if (o.ObjectType > 0) o.TriggerNumber = index.Find(o.TriggerName);
    }
    for (int32_t i = 1; i <= Data.TriggerCount; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        if (t.TriggerType <= RowType::kDeleted) continue;
        t.TriggerNext = RowLink(index, i, t.TriggerNextLabel);
        t.TriggerElse = RowLink(index, i, t.TriggerElseLabel);
    }
    // The count is capped at the table's size; entries beyond it keep their old values.
    const int32_t keys = std::min<int32_t>(Data.KeystrokeTriggerCount, kMaxKeystrokeEntries);
    for (int32_t e = 1; e <= keys; ++e)
        Data.KeystrokeTrigger[e] = index.Find(Data.KeystrokeTriggerLabel[e]);
    for (RegionRecord& g : Data.RegionTable) {
        g.EntryTrigger = index.Find(g.EntryLabel);
        g.ExitTrigger = index.Find(g.ExitLabel);
        g.MonsterEntryTrigger = index.Find(g.MonsterEntryLabel);
        g.MonsterExitTrigger = index.Find(g.MonsterExitLabel);
    }
    Data.DeathTrigger = index.Find("PLAYERDEATH");
    Data.ResetSoundTrigger = index.Find("RESETSOUND");
    Data.PlayerHitTrigger = index.Find("PLAYERHIT");
    Data.PlayerHitsTrigger = index.Find("PLAYERHITS");
    const int32_t weapons = std::min<int32_t>(Data.WeaponCount, kMaxWeapons);
    for (int32_t n = 1; n <= weapons; ++n) {
        // Weapon 1 looks for WEAPONHITS1 and WEAPONFIRE1, so the number is part of the label.
        Data.WeaponHitsTrigger[n] = index.Find("WEAPONHITS" + std::to_string(n));
        Data.WeaponFireTrigger[n] = index.Find("WEAPONFIRE" + std::to_string(n));
    }
    Data.PlayerShootsTrigger = index.Find("PLAYERSHOOTS");
    Data.LevelStartTrigger = index.Find(Data.LevelStartLabel);
    Data.LevelResumeTrigger = index.Find(Data.LevelResumeLabel);
    Data.AreaCollisionTrigger = index.Find("AreaCollision");
}

}  // namespace vorrik
