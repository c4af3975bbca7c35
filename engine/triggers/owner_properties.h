#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Fields of the owning monster or object.
void SetValueRow(TriggerRun& run, TriggerRecord& row);  // 32 SETVALUE

}  // namespace vorrik
