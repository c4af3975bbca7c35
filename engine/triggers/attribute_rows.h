#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Attribute and removal rows.
void SetAttributeRow(TriggerRun& run, TriggerRecord& row);    // 2 SETATTRIBUTE
void ClearAttributeRow(TriggerRun& run, TriggerRecord& row);  // 3 SETATTRIBUTE ... OFF
void RemoveRow(TriggerRun& run, TriggerRecord& row);          // 13 REMOVE

}  // namespace vorrik
