#include "engine/script/resolve_trigger_labels.h"

#include <algorithm>
#include <string>

#include "engine/data/data_state.h"
#include "engine/triggers/trigger_lookup.h"

namespace vorrik {

namespace {

// A row's link: the following row when it carries the label exactly, case and all (the
// script loader copies that row's label for a plain continuation); otherwise a lookup.
int32_t RowLink(int32_t row, const std::string& label) {
    if (label.empty()) return 0;
    if (row < Data.TriggerCount && Data.TriggerTable[row + 1].TriggerName == label) return row + 1;
    return FindTriggerByName(label);
}

}  // namespace

void ResolveTriggerLabels() {
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        if (m.HitPoints > 0) m.TriggerNumber = FindTriggerByName(m.TriggerName);
    }
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        if (o.ObjectType > 0) o.TriggerNumber = FindTriggerByName(o.TriggerName);
    }
    for (int32_t i = 1; i <= Data.TriggerCount; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        if (t.TriggerType <= 0) continue;
        t.TriggerNext = RowLink(i, t.TriggerNextLabel);
        t.TriggerElse = RowLink(i, t.TriggerElseLabel);
    }
    const int32_t keys = std::min<int32_t>(Data.KeystrokeTriggerCount, kMaxKeystrokeEntries);
    for (int32_t e = 1; e <= keys; ++e)
        Data.KeystrokeTrigger[e] = FindTriggerByName(Data.KeystrokeTriggerLabel[e]);
    for (RegionRecord& g : Data.RegionTable) {
        g.EntryTrigger = FindTriggerByName(g.EntryLabel);
        g.ExitTrigger = FindTriggerByName(g.ExitLabel);
        g.MonsterEntryTrigger = FindTriggerByName(g.MonsterEntryLabel);
        g.MonsterExitTrigger = FindTriggerByName(g.MonsterExitLabel);
    }
    Data.DeathTrigger = FindTriggerByName("PLAYERDEATH");
    Data.ResetSoundTrigger = FindTriggerByName("RESETSOUND");
    Data.PlayerHitTrigger = FindTriggerByName("PLAYERHIT");
    Data.PlayerHitsTrigger = FindTriggerByName("PLAYERHITS");
    const int32_t weapons = std::min<int32_t>(Data.WeaponCount, kMaxWeapons);
    for (int32_t n = 1; n <= weapons; ++n) {
        Data.WeaponHitsTrigger[n] = FindTriggerByName("WEAPONHITS" + std::to_string(n));
        Data.WeaponFireTrigger[n] = FindTriggerByName("WEAPONFIRE" + std::to_string(n));
    }
    Data.PlayerShootsTrigger = FindTriggerByName("PLAYERSHOOTS");
    Data.LevelStartTrigger = FindTriggerByName(Data.LevelStartLabel);
    Data.LevelResumeTrigger = FindTriggerByName(Data.LevelResumeLabel);
    Data.AreaCollisionTrigger = FindTriggerByName("AreaCollision");
}

}  // namespace vorrik
