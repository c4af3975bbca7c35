#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Calls, returns and prompted jumps.
void CallRow(TriggerRun& run, TriggerRecord& row);           // 37 CALL
void ReturnRow(TriggerRun& run, TriggerRecord& row);         // 38 RETURN
void TriggerPromptRow(TriggerRun& run, TriggerRecord& row);  // 39 TRIGGERPROMPT

}  // namespace vorrik
