#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/trigger_run.h"

namespace vorrik {

// Engine parameters and run-time definition values.
void SetCharacterRow(TriggerRun& run, TriggerRecord& row);  // 22 SETCHARACTER, SETSYSTEM

}  // namespace vorrik
