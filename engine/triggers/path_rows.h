#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Monster paths and weapon-hit rules.
void SetPathRow(TriggerRun& run, TriggerRecord& row);       // 34 SETPATH
void SetWeaponHitRow(TriggerRun& run, TriggerRecord& row);  // 35 SETWEAPONHIT

// Points the arrows of path layer |path| in every cell from (x1, y1) to (x2, y2), both
// included, from the first cell toward the second; a negative path clears them instead.
// Cells off the path grid are left out.
void PathStepBetweenCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t path);

}  // namespace vorrik
