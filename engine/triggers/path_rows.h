#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/trigger_run.h"

namespace vorrik {

// Monster paths and weapon-hit rules.
void SetPathRow(TriggerRun& run, TriggerRecord& row);       // 34 SETPATH
void SetWeaponHitRow(TriggerRun& run, TriggerRecord& row);  // 35 SETWEAPONHIT

}  // namespace vorrik
