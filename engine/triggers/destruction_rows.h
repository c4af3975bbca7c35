#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Destruction rows: walls and blasts around the source.
void DestroyRegionRow(TriggerRun& run, TriggerRecord& row);  // 17 DESTROYREGION
void DestroyBioRow(TriggerRun& run, TriggerRecord& row);     // 18 DESTROYBIO
void DestroyAllRow(TriggerRun& run, TriggerRecord& row);     // 19 DESTROYALL

}  // namespace vorrik
