#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// The triggering source of a run.
void SetTriggeringRow(TriggerRun& run, TriggerRecord& row);  // 31 SETTRIGGERING

}  // namespace vorrik
