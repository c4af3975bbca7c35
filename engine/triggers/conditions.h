#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Condition rows: each sets ConditionResult to 1 (held) or 2 (failed), or leaves 0 (no
// decision). A step that fails inside a test counts as held, as stored scripts expect.
void IfAttributeRow(TriggerRun& run, TriggerRecord& row);           // 4 IFATTRIBUTE
void IfCellStatusRow(TriggerRun& run, TriggerRecord& row);          // 5 IFCELLSTATUS
void IfExistsRow(TriggerRun& run, TriggerRecord& row);              // 6 IFEXISTS
void IfRandomRow(TriggerRun& run, TriggerRecord& row);              // 15 IFRANDOM
void IfCharacterProximityRow(TriggerRun& run, TriggerRecord& row);  // 20 IFCHARACTERPROXIMITY
void IfTriggeredByRow(TriggerRun& run, TriggerRecord& row);         // 33 IFTRIGGEREDBY

}  // namespace vorrik
