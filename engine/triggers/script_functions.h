#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Script functions.
void ExecuteFunctionRow(TriggerRun& run, TriggerRecord& row);  // 40 EXECUTEFUNCTION

}  // namespace vorrik
