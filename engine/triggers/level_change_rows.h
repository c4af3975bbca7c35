#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Level change, game end and level save rows.
void ChangeLevelRow(TriggerRun& run, TriggerRecord& row);  // 9 CHANGELEVEL
void EndGameRow(TriggerRun& run, TriggerRecord& row);      // 16 ENDGAME
void SaveLevelRow(TriggerRun& run, TriggerRecord& row);    // 42 SAVELEVEL

}  // namespace vorrik
