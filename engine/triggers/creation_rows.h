#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Creating monsters and objects.
void CreateRow(TriggerRun& run, TriggerRecord& row);  // 43 CREATE

}  // namespace vorrik
