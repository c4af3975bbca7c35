#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Cell status and teleport rows.
void TeleportCharacterRow(TriggerRun& run, TriggerRecord& row);  // 8 TELEPORTCHARACTER
void SetCellStatusRow(TriggerRun& run, TriggerRecord& row);      // 12 SETCELLSTATUS
void TeleportRow(TriggerRun& run, TriggerRecord& row);           // 21 TELEPORT

}  // namespace vorrik
